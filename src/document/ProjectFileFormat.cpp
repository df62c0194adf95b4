#include "document/ProjectFileFormat.h"

#include "document/SkinTextFile.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "skin/Module1.h"

#include <QFileInfo>

namespace ProjectFileFormat {

namespace {

const QChar kQuote = u'"';

bool has(const QString& line, QLatin1String tag)
{
    return line.contains(tag, Qt::CaseInsensitive);
}

// The text after the first `name="` in a line, up to the next double quote.
QString valueText(const QString& line, const QString& name)
{
    const QString opener = name + QLatin1Char('=') + kQuote;
    const qsizetype at = line.indexOf(opener, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype start = at + opener.size();
    const qsizetype end = line.indexOf(kQuote, start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

// A value as it stands in the project's XML: "&", "<", ">", quotes and line ends become
// references, so a folder named "R&B <live>" keeps the picture block XML and reads back exactly.
QString escaped(const QString& value)
{
    QString out = value.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    out.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    out.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return out;
}

// The XML of a line or block as written, or, for a project written before its values were
// escaped, the same text with "&amp;" taken back (as such files were always read); null when
// neither is XML.
std::unique_ptr<XmlNode> parsed(const QString& raw, const QString& unescaped)
{
    std::unique_ptr<XmlNode> root = XmlNode::parse(raw);
    if (!root && unescaped != raw)
        root = XmlNode::parse(unescaped);
    return root;
}

// An attribute of a one-line element, its references resolved; an older line that is no XML
// gives the text between the quotes.
QString attributeOf(const QString& raw, const QString& unescaped, const QString& name)
{
    if (const std::unique_ptr<XmlNode> node = parsed(raw, unescaped))
        return node->attribute(name);
    return valueText(unescaped, name);
}

// True for the project's own lines that follow the skin text.
bool isStateLine(const QString& line)
{
    const QString start = line.trimmed();
    for (const char* tag : {"<scrollposition", "<bookmarks", "<foldedlines", "<constant", "<relativeposition",
                            "<worktime>", "</vxproj"}) {
        if (start.startsWith(QLatin1String(tag), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int leadingInt(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

QList<int> indexList(const QString& value)
{
    QList<int> out;
    if (value.isEmpty())
        return out;
    for (const QString& piece : value.split(QLatin1Char('|')))
        out.append(leadingInt(piece));
    return out;
}

// A project's bookmarks: line numbers of its text, each a whole number; a mark that is no
// number or lies outside the text's lines stands for no line and is dropped.
QList<int> bookmarkList(const QString& value, qsizetype lineCount)
{
    QList<int> out;
    if (value.isEmpty())
        return out;
    for (const QString& piece : value.split(QLatin1Char('|'))) {
        bool number = false;
        const int line = piece.trimmed().toInt(&number);
        if (number && line >= 0 && line < lineCount && !out.contains(line))
            out.append(line);
    }
    return out;
}

// The lines from `from` up to and including the first later one holding the closing tag,
// joined with spaces; nullopt when the tag never follows. `from` moves to that last line.
std::optional<QString> collectBlock(const QStringList& lines, int& from, QLatin1String closing)
{
    QStringList block{lines.at(from)};
    for (int i = from + 1; i < lines.size(); ++i) {
        block.append(lines.at(i));
        if (has(lines.at(i), closing)) {
            from = i;
            return block.join(QLatin1Char(' '));
        }
    }
    return std::nullopt;
}

bool isFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString pictureFromBlock(const QString& raw, const QString& xml, const QString& projectFolder)
{
    const std::unique_ptr<XmlNode> root = parsed(raw, xml);
    if (!root)
        return QString();
    const QList<XmlNode*> children = root->elements();
    if (children.isEmpty())
        return QString();
    if (children.size() < 2)
        return children.first()->innerText();
    QString picture;
    const QString relative = children.at(0)->innerText();
    if (!relative.isEmpty())
        picture = Module1::GetFolderItemRelative(relative, projectFolder);
    if (!isFile(picture))
        picture = children.at(1)->innerText();
    return picture;
}

void readPositions(const QString& raw, const QString& xml, QList<RelativePosition>& positions)
{
    const std::unique_ptr<XmlNode> root = parsed(raw, xml);
    if (!root)
        return;
    for (const XmlNode* child : root->elements()) {
        const QString name = child->attribute(QStringLiteral("name"));
        for (RelativePosition& position : positions) {
            if (position.Name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            position.Enabled = true;
            position.X = child->attribute(QStringLiteral("x"));
            position.Y = child->attribute(QStringLiteral("y"));
            break;
        }
    }
}

} // namespace

QStringList Write(const Content& content, const QString& projectPath, bool remote)
{
    QStringList out;
    out << QStringLiteral("<vxproj version=\"%1\">").arg(QLatin1String(Version))
        << QStringLiteral("<!--Vexlor Tool project file-->") << QStringLiteral("<picture>")
        << QStringLiteral("  <RelativePath>") +
               escaped(Module1::CreateRelativePath(content.picturePath, projectPath)) +
               QStringLiteral("</RelativePath>")
        << QStringLiteral("  <FullPath>") + escaped(content.picturePath) + QStringLiteral("</FullPath>")
        << QStringLiteral("</picture>");
    out << SkinTextFile::WriteLines(content.skinText, remote, true, content.siblingData);
    out << QStringLiteral("<scrollposition value=\"%1\" />").arg(content.scrollPosition);
    QStringList marks;
    for (int index : content.bookmarks)
        marks << QString::number(index);
    out << QStringLiteral("<bookmarks value=\"") + marks.join(QLatin1Char('|')) + QStringLiteral("\" />");
    out << QStringLiteral("<foldedlines value=\"") + content.foldLines + QStringLiteral("\" />");
    for (auto it = content.constants.cbegin(); it != content.constants.cend(); ++it)
        out << QStringLiteral("<constant key=\"") + escaped(it.key()) + QStringLiteral("\" value=\"") +
                   escaped(it.value()) + QStringLiteral("\"/>");
    out << QStringLiteral("<relativeposition>");
    for (const RelativePosition& position : content.relativePositions)
        if (position.Enabled)
            out << QStringLiteral("<entry name=\"") + escaped(position.Name) + QStringLiteral("\" x=\"") +
                       escaped(position.X) + QStringLiteral("\" y=\"") + escaped(position.Y) +
                       QStringLiteral("\"/>");
    out << QStringLiteral("</relativeposition>");
    out << QStringLiteral("<worktime>%1</worktime>").arg(content.workSeconds);
    out << QStringLiteral("</vxproj>");
    return out;
}

LoadedDocument Read(const QString& fileText, const QString& projectPath,
                    const QMap<QString, QString>& constants, const QList<RelativePosition>& positions)
{
    LoadedDocument result;
    result.project = true;
    result.constants = constants;
    result.relativePositions = positions;
    // The skin text's lines are read as a skin file's ("&amp;" is "&"); the project's own
    // values are XML and are read from the lines as written.
    const QStringList raw = SkinTextFile::Lines(fileText);
    const QStringList lines = SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(fileText));
    const auto noProject = [&result] {
        result.ok = false;
        result.notAProject = true;
        result.error = QStringLiteral("The file holds no project.");
        return result;
    };
    if (lines.isEmpty() || raw.size() != lines.size())
        return noProject();
    const QString projectFolder = QFileInfo(projectPath).absolutePath();
    const int last = static_cast<int>(lines.size()) - 1;
    const bool oldForm = Strings::Val(valueText(lines.first(), QStringLiteral("version"))) < 1.1;

    QStringList skin;
    QStringList sibling;
    // The skin text runs from its skin element to the first of the project's own lines after
    // the element's end: lines after the root (a closing comment) are the text's too.
    enum class Part { Before, Skin, After };
    Part part = Part::Before;
    bool skinClosed = false;
    bool pictureRead = false;
    bool projectClosed = false;
    bool projectOpened = false;
    QString bookmarks;
    for (int i = 0; i <= last; ++i) {
        const QString& line = lines.at(i);
        if (part == Part::Skin) {
            if (!skinClosed || !isStateLine(line)) {
                if (has(line, QLatin1String("</skin")))
                    skinClosed = true;
                if (SkinTextFile::IsSignatureLine(line))
                    continue;
                if (SkinTextFile::IsSiblingToolLine(line, i, last))
                    sibling.append(line);
                else
                    skin.append(line);
                continue;
            }
            part = Part::After;
        }
        if (part == Part::Before && has(line, QLatin1String("<picture"))) {
            if (oldForm) {
                result.picturePath = attributeOf(raw.at(i), line, QStringLiteral("path"));
            } else {
                const int first = i;
                const std::optional<QString> block = collectBlock(lines, i, QLatin1String("</picture>"));
                if (!block) {
                    result.ok = false;
                    result.error = QStringLiteral("The picture block does not close.");
                    return result;
                }
                const QString rawBlock = raw.mid(first, i - first + 1).join(QLatin1Char(' '));
                result.picturePath = pictureFromBlock(rawBlock, *block, projectFolder);
            }
            pictureRead = true;
        } else if (has(line, QLatin1String("<worktime>"))) {
            const qsizetype at = line.indexOf(QLatin1String("<worktime>"), 0, Qt::CaseInsensitive);
            result.workSeconds = leadingInt(line.mid(at + 10));
        } else if (has(line, QLatin1String("<bookmarks"))) {
            bookmarks = valueText(line, QStringLiteral("value"));
        } else if (has(line, QLatin1String("<scrollposition"))) {
            result.scrollPosition = leadingInt(valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<foldedlines"))) {
            result.foldedLines = indexList(valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<constant"))) {
            result.constants.insert(attributeOf(raw.at(i), line, QStringLiteral("key")),
                                    attributeOf(raw.at(i), line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<RelativePosition"))) {
            const int first = i;
            const std::optional<QString> block = collectBlock(lines, i, QLatin1String("</relativeposition>"));
            if (!block) {
                result.ok = false;
                result.error = QStringLiteral("The relative position block does not close.");
                return result;
            }
            readPositions(raw.mid(first, i - first + 1).join(QLatin1Char(' ')), *block,
                          result.relativePositions);
        } else if (has(line, QLatin1String("</vxproj"))) {
            projectClosed = true;
        } else if (part == Part::Before && has(line, QLatin1String("<vxproj"))) {
            projectOpened = true;
        } else if (part == Part::Before && has(line, QLatin1String("<skin"))) {
            skin.append(line);
            part = Part::Skin;
            skinClosed = has(line, QLatin1String("</skin"));
        } else if (part == Part::Before && pictureRead) {
            // The text's own lines before its skin element (the XML declaration, comments):
            // the writer puts them between the picture and the skin element, and dropping them
            // would lose them and shift every saved line index.
            if (!SkinTextFile::IsSignatureLine(line))
                skin.append(line);
        }
    }
    // An empty file, or one of another kind (a plain skin text too), opens as nothing: a
    // project titled with its name would be saved over it.
    if (!projectOpened && !pictureRead)
        return noProject();
    result.skinText = skin.join(Module1::RC);
    result.bookmarks = bookmarkList(bookmarks, skin.size());
    result.siblingData = sibling.join(Module1::RC);
    result.pictureFound = pictureRead && isFile(result.picturePath);
    // A file cut short still opens with what it holds, but the user hears what is missing.
    if (part == Part::Skin && !skinClosed)
        result.warning =
            QStringLiteral("The project ends inside its skin text: the end of the skin is missing.");
    else if (part != Part::Before && !projectClosed)
        result.warning =
            QStringLiteral("The project ends before its last line: some of its settings are missing.");
    return result;
}

} // namespace ProjectFileFormat
