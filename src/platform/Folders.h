#pragma once

#include <QString>

// Where the program finds and keeps its files. Each folder can be replaced through an
// environment variable, which the tests and a run from the build tree rely on:
//   VEXLOR_CONFIG_DIR     Preferences folder (Config.ini lives in "<it>/Vexlor Tool")
//   VEXLOR_APP_DIR        application folder (debug.txt, the log, language files, user guide)
//   VEXLOR_RESOURCES_DIR  bundle Resources folder
//   VEXLOR_DOCUMENTS_DIR  Documents folder
//   VEXLOR_DESKTOP_DIR    Desktop folder
//   VEXLOR_PICTURES_DIR   Pictures folder
//   VEXLOR_DATA_DIR       per-user data folder
namespace Folders {

QString preferences();    // the user's Preferences folder
QString settingsFolder(); // preferences() + "/Vexlor Tool"
QString settingsFile();   // settingsFolder() + "/Config.ini"
QString application();    // the executable's folder
QString resources();      // the bundle Resources folder (application() + "/Resources" by default)
QString documents();
QString desktop();
QString pictures();
QString userData(); // per-user data folder, created on demand

// Folder for files the program writes "in the application folder" (recovery copy, debug log):
// the application folder when it is writable, else the per-user data folder.
QString writableApplication();

// Path of a file the program writes "in the application folder".
QString applicationFile(const QString& name);

} // namespace Folders
