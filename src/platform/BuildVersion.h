#pragma once

#include <QString>

// The version the program was built as. Stage 1 is an alpha, 2 a beta; any other stage is
// neither. NonRelease counts the builds within a stage.
struct BuildVersion
{
    int Major = 0;
    int Minor = 0;
    int Bug = 0;
    int Stage = 0;
    int NonRelease = 0;

    // The version of this build.
    static BuildVersion Current();

    // "major.minor.bug", with " alpha" or " beta" for stages 1 and 2.
    QString Display() const;
};
