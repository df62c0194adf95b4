#include "platform/BuildVersion.h"

// Release builds may pass the stage and the build number within the stage on the compiler's
// command line; without them a build counts as a final release.
#ifndef VEXLOR_VERSION_STAGE
#define VEXLOR_VERSION_STAGE 3
#endif
#ifndef VEXLOR_VERSION_NONRELEASE
#define VEXLOR_VERSION_NONRELEASE 0
#endif

BuildVersion BuildVersion::Current()
{
    BuildVersion version;
    version.Major = VEXLOR_VERSION_MAJOR;
    version.Minor = VEXLOR_VERSION_MINOR;
    version.Bug = VEXLOR_VERSION_BUG;
    version.Stage = VEXLOR_VERSION_STAGE;
    version.NonRelease = VEXLOR_VERSION_NONRELEASE;
    return version;
}

QString BuildVersion::Display() const
{
    QString text = QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Bug);
    if (Stage == 1)
        text += QStringLiteral(" alpha");
    else if (Stage == 2)
        text += QStringLiteral(" beta");
    return text;
}
