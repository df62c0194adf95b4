// Draws the bundle pictures of resources/: icons, gutter marks, canvas cursor, splash and
// emulator frames. Usage:
//   vexlor_icongen <resources folder> [--sheet <contact sheet.png>]
// The contact sheet shows every picture as the program will show it (mask applied), at its
// own size and enlarged, with its name, so the set can be checked by eye.

#include "IconSet.h"
#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

// Reports a failure on stderr and returns false, so the caller can go on with the remaining files.
bool save(const QImage& image, const QString& path)
{
    // QImage::save does not create folders. If this fails, the save below fails too and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The picture half of a masked file with its mask applied as transparency.
QImage unmask(const QImage& file)
{
    // An image that could not be read has width and height 0, so the loops don't run and the
    // result is empty.
    const int w = file.width() / 2;
    QImage out(w, file.height(), QImage::Format_ARGB32);
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = file.pixel(x, y);
            // The mask is inverted into alpha: black 0 becomes 255 (opaque), white 255 becomes 0,
            // and a grey of 128 becomes 127.
            out.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(file.pixel(w + x, y))));
        }
    }
    return out;
}

struct SheetEntry
{
    QString name;
    QImage picture; // already unmasked
};

// Fills the cells row by row, 8 to a row, in the order of the list.
QImage contactSheet(const QList<SheetEntry>& entries)
{
    const int cellW = 150;
    const int cellH = 96;
    const int columns = 8;
    // Rounds up so a partly filled last row gets its space: 17 entries need (17 + 7) / 8 = 3 rows.
    const int rows = (entries.size() + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(QColor(236, 238, 242));
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (int i = 0; i < entries.size(); ++i) {
        const int x = (i % columns) * cellW;
        const int y = (i / columns) * cellH;
        const QImage& pic = entries[i].picture;
        p.setPen(QColor(200, 204, 212));
        // A Qt outline extends one pixel beyond the given width and height, hence the - 1 to stay
        // inside the cell.
        p.drawRect(x, y, cellW - 1, cellH - 1);
        // Native size on white, then enlarged on a ribbon-like blue.
        p.fillRect(x + 6, y + 8, 40, 68, Qt::white);
        p.drawImage(QPoint(x + 6 + (40 - pic.width()) / 2, y + 8 + (68 - pic.height()) / 2), pic);
        // Doubles the picture up to the panel's height: 11 pixels become 22, while 48 stop at 68.
        const int big = qMin(68, pic.height() * 2);
        // The fast transformation repeats pixels without smoothing, so single pixels can be
        // judged. qMax prevents a division by zero for an empty picture.
        const QImage scaled = pic.scaled(big * pic.width() / qMax(1, pic.height()), big, Qt::KeepAspectRatio,
                                         Qt::FastTransformation);
        p.fillRect(x + 52, y + 8, 92, 68, QColor(223, 233, 245));
        p.drawImage(QPoint(x + 52 + (92 - scaled.width()) / 2, y + 8 + (68 - scaled.height()) / 2), scaled);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 2, y + cellH - 19, cellW - 4, 16), Qt::AlignCenter, entries[i].name);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, whose constructor loads the platform plugin.
    // Offscreen lets the tool run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: vexlor_icongen <resources folder> [--sheet <file.png>]\n");
        // Exit codes: 2 for wrong usage, 1 if a picture could not be written, 0 for success.
        return 2;
    }
    const QString root = args[1];
    QString sheetPath;
    // indexOf gives -1 when the option is absent. Without a file name after it, the path stays
    // empty and no sheet is made.
    const int sheetArg = args.indexOf("--sheet");
    if (sheetArg > 0 && sheetArg + 1 < args.size())
        sheetPath = args[sheetArg + 1];

    bool ok = true;
    // Names are relative to root. The list is kept after saving because the sheet goes through it
    // again, in the same order.
    QList<QPair<QString, QImage>> maskedFiles;
    // Drawings use 32 units, so a 16 pixel icon is drawn at scale 0.5.
    for (const IconSpec& icon : iconSet())
        maskedFiles.append({"Icons/" + icon.name + ".png",
                            Paint::masked(icon.size, icon.size, icon.size / 32.0, icon.draw)});
    maskedFiles.append({"bookmarksimg.bmp", Pictures::bookmark()});
    maskedFiles.append({"blockStartMarker.bmp", Pictures::blockStart()});
    maskedFiles.append({"blockEndMarker.bmp", Pictures::blockEnd()});
    maskedFiles.append({"blockFoldedMarker.bmp", Pictures::blockFolded()});
    maskedFiles.append({"blockFoldedTrailMarker.bmp", Pictures::blockFoldedTrail()});
    maskedFiles.append({"SkinStandard.png", Pictures::canvasCursor()});
    // save stands before ok in the condition, so one failure does not skip the files after it.
    for (const auto& [name, image] : maskedFiles)
        ok = save(image, root + "/" + name) && ok;

    // Kept apart from the masked files because these have no mask half: unmask would cut them in
    // two.
    const QList<QPair<QString, QImage>> plainFiles = {
        {"Splashscreen3.png", Pictures::splash()},
        {"Icons/iPhone.png", Pictures::iPhone()},
        {"Icons/iPad.png", Pictures::iPad()},
        {"Icons/iphone_shape.png", Pictures::iPhoneShape()},
        {"Icons/iPad_shape.png", Pictures::iPadShape()},
    };
    for (const auto& [name, image] : plainFiles)
        ok = save(image, root + "/" + name) && ok;

    if (!sheetPath.isEmpty()) {
        // Read back what was written, so the sheet shows the files, not the drawings.
        QList<SheetEntry> entries;
        for (const auto& entry : maskedFiles) {
            const QImage file(root + "/" + entry.first);
            // The caption is the name without folder and suffix: Icons/iPad.png becomes iPad.
            entries.append({QFileInfo(entry.first).completeBaseName(), unmask(file)});
        }
        for (const auto& entry : plainFiles) {
            const QImage file(root + "/" + entry.first);
            // Shrunk to fit 140 x 68 with its proportions kept; the 395 x 760 phone ends up about
            // 35 x 68.
            const QImage small = file.scaled(140, 68, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            entries.append({QFileInfo(entry.first).completeBaseName(), small});
        }
        // A sheet that can't be written also makes the exit code 1.
        ok = save(contactSheet(entries), sheetPath) && ok;
    }
    return ok ? 0 : 1;
}
