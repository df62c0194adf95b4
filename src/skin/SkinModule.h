#pragma once

#include <QColor>
#include <QString>
#include <array>

// The skin browser's fonts and colours. The settings file keeps them for every skin, and each
// scan of an open document's text (SkinDocument::Lecture) updates them from its browser
// element.
namespace SkinModule {

// Browser fonts, sizes and bold flags: 0 its text line, 1 options, 2 widgets.
extern std::array<QString, 3> B_Text_Font;
extern std::array<int, 3> B_Text_Size;
extern std::array<bool, 3> B_Text_Weight;
// Browser colours: 0 the text line, 1 options.
extern std::array<QColor, 2> B_Text_Color;
extern std::array<QColor, 2> B_Selected_Color;
// 0: the text line's stripes; 1: the options line's "over" colour.
extern std::array<QColor, 2> B_Stripes_Color;
// The widgets line's colours: color, facecolor, lightcolor, shadowcolor, highlightcolor,
// darkshadowcolor, trackcolor1, trackcolor2.
extern std::array<QColor, 8> W_Colors;

} // namespace SkinModule
