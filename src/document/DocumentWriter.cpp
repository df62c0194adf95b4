/*
 * Turns the editor's text into file lines, each paired with its line end, and writes them in the
 * document's encoding. SkinLines keeps the ends the text already has, while write gives every line
 * the document's usual one; writeFile does the output for write and leaves either a reason in
 * mError or a stamp in mStamp. It does not call Fits, and text that yields no encoding goes out as
 * no bytes, so Fits has to be asked beforehand.
 */
#include "document/DocumentWriter.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "skin/Module1.h"

#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>

DocumentWriter::FileLines DocumentWriter::SkinLines(const SkinDocument& document, const QString& editorText,
                                                    QStringList* editorEnds, const QByteArray& lineEndCodes)
{
    FileLines file;
    QList<qsizetype> sources;
    file.lines =
        SkinTextFile::WriteLines(editorText, document.iRemote, false, document.TolvaneData, &sources);
    const QStringList ends = document.FileLineEnds.EndsFor(editorText, lineEndCodes);
    const QString& usual = document.FileLineEnds.style();
    file.ends.reserve(file.lines.size());
    // A file line with no editor line behind it takes the usual end.
    for (qsizetype source : std::as_const(sources))
        file.ends.append(source >= 0 && source < ends.size() ? ends.at(source) : usual);
    // Only the file's last line may go without an end: a line the file adds after the text's
    // last line takes that place.
    bool endless = false;
    // If the text's last line has no end and one line is added after it, the ends LF, none, LF
    // become LF, LF, none.
    for (qsizetype i = 0; i + 1 < file.ends.size(); ++i) {
        if (file.ends.at(i).isEmpty()) {
            file.ends[i] = usual;
            endless = true;
        }
    }
    if (endless)
        file.ends.last().clear();
    // The caller gets the ends by editor line, without the shift made above for added lines.
    if (editorEnds)
        *editorEnds = ends;
    return file;
}

ProjectFileFormat::Content DocumentWriter::ProjectContent(const SkinDocument& document,
                                                          const QString& editorText, const QDateTime& now)
{
    ProjectFileFormat::Content content;
    content.picturePath = QFileInfo(document.PicturePath).absoluteFilePath();
    content.skinText = editorText;
    content.siblingData = document.TolvaneData;
    content.constants = document.Constants.value_or(QMap<QString, QString>());
    content.relativePositions = document.RelativePos;
    // Stored time plus the current session: 3,600 seconds saved and opened 600 seconds before now
    // gives 4,200. Without a valid OpenDate only the stored time counts.
    content.workSeconds =
        document.TotalSeconds + (document.OpenDate.isValid() ? document.OpenDate.secsTo(now) : 0);
    return content;
}

bool DocumentWriter::Fits(const SkinDocument& document, const QStringList& lines)
{
    // Under an unknown declaration, encoding successfully is not enough: beyond ASCII, only
    // characters listed in FileHeldCharacters pass.
    const bool unknown = !document.FileUnknownDeclaration.isEmpty();
    const auto held = [&document](QChar c) {
        return c.unicode() < 0x80 || document.FileHeldCharacters.contains(c);
    };
    return std::all_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
        return TextFile::CanEncode(line, document.FileEncoding, document.FileEncodingName) &&
               (!unknown || std::all_of(line.cbegin(), line.cend(), held));
    });
}

bool DocumentWriter::write(const SkinDocument& document, const QString& target, const QStringList& lines,
                           const std::function<void(int line, int last)>& progress)
{
    FileLines file;
    file.lines = lines;
    for (qsizetype i = 0; i < lines.size(); ++i)
        file.ends.append(document.FileLineEnds.style());
    return writeFile(document, target, file, progress);
}

bool DocumentWriter::writeFile(const SkinDocument& document, const QString& target, const FileLines& lines,
                               const std::function<void(int line, int last)>& progress)
{
    // Both results are reset first, so a failed write cannot leave the previous write's stamp
    // behind.
    mError.clear();
    mStamp = FileStamp();
    FileWriter file(target);
    if (!file.open()) {
        mError = file.error();
        return false;
    }
    const int last = static_cast<int>(lines.lines.size()) - 1;
    // Index -1 reports that the target is open and no line is written yet.
    if (progress)
        progress(-1, last);
    const auto encoded = [&document](QStringView text, bool mark) {
        return TextFile::Encode(text, document.FileEncoding, mark).value_or(QByteArray());
    };
    // A converter may carry a state from one piece to the next (ISO-2022-JP's shifts): the
    // whole file goes through one, in order.
    const bool named = document.FileEncoding == TextFile::Encoding::Named;
    QStringEncoder converter(named ? qPrintable(document.FileEncodingName) : "UTF-8");
    // Encoding an empty text with the mark set yields the mark alone; the lines are then encoded
    // without it, so it appears once.
    if (document.FileByteOrderMark && !named)
        file.write(encoded(QStringView(), true));
    // The few different ends, each encoded once.
    QHash<QString, QByteArray> ends;
    for (int i = 0; i <= last; ++i) {
        if (progress)
            progress(i, last);
        const QString end = i < lines.ends.size() ? lines.ends.at(i) : document.FileLineEnds.style();
        if (named) {
            // A failed write only ends the loop; the result and the reason come from commit.
            if (!file.write(QByteArray(converter(lines.lines.at(i)))) ||
                !file.write(QByteArray(converter(end))))
                break;
            // The cache of ends is bypassed here, since an end's bytes may depend on the
            // converter's state.
            continue;
        }
        auto known = ends.find(end);
        if (known == ends.end())
            known = ends.insert(end, encoded(end, false));
        if (!file.write(encoded(lines.lines.at(i), false)) || !file.write(known.value()))
            break;
    }
    // These bytes are written as they are, without encoding, after the last line.
    if (!named)
        file.write(document.FileTrailingBytes);
    if (!file.commit()) {
        mError = file.error();
        return false;
    }
    mStamp = file.stamp();
    return true;
}
