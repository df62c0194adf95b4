#pragma once

#include "platform/Picture.h"

#include <QCursor>
#include <QString>
#include <optional>

// The files of the bundle's Resources folder that several parts share. Each is loaded on the
// first call of its accessor and kept for the run. A picture that could not be loaded is
// tried again at the next call; a text is read at most once, missing or not.

// The splash picture. The splash screen draws its version label into this very picture.
namespace x_Splashscreen2 {
Picture* Splashscreen2();
}

// The text-zone reference ("textzone.xml").
namespace x_textzoneTxt {
QString textzoneTxt();
}

// The English language file ("english.lng").
namespace x_en {
QString en();
}

// The code editor's gutter marks, each an image in its left half and its mask in its right.
namespace x_bookmarksimg {
Picture* bookmarksimg();
}
namespace x_blockStartMarker {
Picture* blockStartMarker();
}
namespace x_blockEndMarker {
Picture* blockEndMarker();
}
namespace x_blockFoldedMarker {
Picture* blockFoldedMarker();
}
namespace x_blockFoldedTrailMarker {
Picture* blockFoldedTrailMarker();
}

// The canvas's standard cursor; nothing when its picture is missing.
namespace SkinStandard {
std::optional<QCursor> SkinStandard();
}

namespace AppResources {
// File names in the Resources folder.
inline constexpr char SplashFile[] = "Splashscreen3.png";
inline constexpr char CursorFile[] = "SkinStandard.png";
// The cursor's hot spot in its 32 x 32 picture.
inline constexpr int CursorHotX = 15;
inline constexpr int CursorHotY = 15;

// Forgets every loaded resource, so a test starts from files it laid out itself.
void ResetCaches();
} // namespace AppResources
