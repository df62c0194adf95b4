#pragma once

#include "platform/Picture.h"

#include <QHash>
#include <QString>

// Every picture of the resources' "Icons" folder, by file name without extension (letter case
// ignored). A "-small" suffix names the small variant of an icon. The device frames ("iPhone",
// "iPad" in the name) are read when first asked for.
namespace IconsModule {

// Keyed by the lower-case name; a value is a null picture when its file could not be read.
extern QHash<QString, Picture> IconList;

// Rebuilds the store from the icon folder. A missing folder shows message 45 in a stop alert
// and leaves the store empty; the program keeps running without icons.
void Open();

// The picture stored under the name, or a null picture.
Picture Ico(const QString& name);

} // namespace IconsModule
