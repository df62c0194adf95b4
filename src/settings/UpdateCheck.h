#pragma once

#include <QString>
#include <QUrl>
#include <functional>

struct BuildVersion;
class QWidget;
enum class MessageAnswer;

// The check for a newer version: the version file on the maker's web server, compared with
// the build's own version, and the offer to download it.
namespace UpdateCheck {

inline constexpr int TimeoutMs = 5000;
inline constexpr char DefaultServer[] = "https://www.quorim.example";

// The maker's web server. Only an https address is ever asked.
extern QString Server;

// Whether the computer is connected to a network; tests replace it.
extern std::function<bool()> NetworkAvailable;

// "/Vexlor/version-alpha.txt" for alpha builds (stage 1), else "/Vexlor/version.txt".
QString VersionFilePath(int stage);
// The version file's address on the server; invalid when the server is no https address.
QUrl VersionFileUrl(const BuildVersion& version);

// The reply's fields, separated by "*"; a field the reply does not reach is empty.
struct VersionFile
{
    QString Version;     // 1: "major.minor.bug.nonrelease"
    QString DownloadUrl; // 2
    QString Notes;       // 3: release notes
    QString Languages;   // 4: languages with translated notes
    QString FrenchNotes; // 5

    static VersionFile Parse(const QString& reply);
};

enum class Comparison {
    Newer,
    NotNewer,
    // The version field has fewer parts than the comparison needed.
    Incomplete,
};
// Compares major, minor, bug and non-release numbers in turn, as numbers; a part not starting
// with a number counts as 0.
Comparison Compare(const QString& versionField, const BuildVersion& version);

// Download addresses come from an unauthenticated file: only https addresses on the server's
// own host are opened.
bool MayOpenDownload(const QUrl& download);

// Offers the newer version: message 10 with the notes below it, "Download" and "Later",
// attached to the window when one is given. "Download" opens the download address when it
// may be opened, and where no browser takes it the user is told the address; "Later" sets
// UpdateLater. Returns the answer.
MessageAnswer Offer(const VersionFile& file, const QString& notes, QWidget* parent = nullptr);

// Everything after the fetch: decides, offers, records the answer. An empty reply does
// nothing. Never throws.
void HandleReply(const QString& reply, const BuildVersion& version);

} // namespace UpdateCheck

namespace Module1 {
// The whole check, waiting for the reply and the user's answer; silent on every failure.
void Check();
} // namespace Module1
