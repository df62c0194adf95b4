#pragma once

#include <QList>
#include <QString>

// The index "pages.xml" of a multi-page remote set: one page element per line, the page's
// name as its text and its place in the attributes x and y. Lines that are no page are
// ignored, so a root element, a declaration or comments may surround the pages.
namespace RemotePageIndex {

struct Entry
{
    QString name;
    int x = 0;
    int y = 0;
    // name + ".xml" and name + ".bmp" in the index's folder.
    QString pagePath;
    QString picturePath;
};

// The pages of an index's whole text, in their order. A name that is not a plain file name
// (a folder separator, "." or "..", empty) or that names the index itself is skipped, so an
// index never reaches outside its folder or opens itself.
QList<Entry> Parse(const QString& indexText, const QString& indexPath);

} // namespace RemotePageIndex
