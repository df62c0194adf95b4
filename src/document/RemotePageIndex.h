#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
// index never reaches outside its folder or opens itself; each skipped page adds a line to
// `skipped`, when given, that names the page and says why.
QList<Entry> Parse(const QString& indexText, const QString& indexPath, QStringList* skipped = nullptr);

// The line that says why a page cannot be used: "Page "name": " and the reason.
QString PageReason(const QString& name, const QString& reason);

} // namespace RemotePageIndex
