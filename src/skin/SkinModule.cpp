/*
 * Holds the browser's fonts and colours as globals shared by whoever includes the header. Until
 * assigned, font names are empty, sizes 0, bold flags off and colours black.
 */
#include "skin/SkinModule.h"

namespace SkinModule {

std::array<QString, 3> B_Text_Font;
std::array<int, 3> B_Text_Size{0, 0, 0};
std::array<bool, 3> B_Text_Weight{false, false, false};
std::array<QColor, 2> B_Text_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
std::array<QColor, 2> B_Selected_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
std::array<QColor, 2> B_Stripes_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
std::array<QColor, 8> W_Colors{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0),
                               QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};

} // namespace SkinModule
