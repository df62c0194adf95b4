/*
 * Sets path and place; other members keep their header defaults.
 */
#include "document/iRemotePage.h"

iRemotePage::iRemotePage(const QString& path, int x, int y) : Path(path), x(x), y(y) {}
