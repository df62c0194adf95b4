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

QString pictureFromBlock(const QString& xml, const QString& projectFolder)
{
    const std::unique_ptr<XmlNode> root = XmlNode::parse(xml);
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

void readPositions(const QString& xml, QList<RelativePosition>& positions)
{
    const std::unique_ptr<XmlNode> root = XmlNode::parse(xml);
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
               Module1::CreateRelativePath(content.picturePath, projectPath) +
               QStringLiteral("</RelativePath>")
        << QStringLiteral("  <FullPath>") + content.picturePath + QStringLiteral("</FullPath>")
        << QStringLiteral("</picture>");
    out << SkinTextFile::WriteLines(content.skinText, remote, true, content.siblingData);
    out << QStringLiteral("<scrollposition value=\"%1\" />").arg(content.scrollPosition);
    QStringList marks;
    for (int index : content.bookmarks)
        marks << QString::number(index);
    out << QStringLiteral("<bookmarks value=\"") + marks.join(QLatin1Char('|')) + QStringLiteral("\" />");
    out << QStringLiteral("<foldedlines value=\"") + content.foldLines + QStringLiteral("\" />");
    for (auto it = content.constants.cbegin(); it != content.constants.cend(); ++it)
        out << QStringLiteral("<constant key=\"") + it.key() + QStringLiteral("\" value=\"") + it.value() +
                   QStringLiteral("\"/>");
    out << QStringLiteral("<relativeposition>");
    for (const RelativePosition& position : content.relativePositions)
        if (position.Enabled)
            out << QStringLiteral("<entry name=\"") + position.Name + QStringLiteral("\" x=\"") + position.X +
                       QStringLiteral("\" y=\"") + position.Y + QStringLiteral("\"/>");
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
    const QStringList lines = SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(fileText));
    if (lines.isEmpty())
        return result;
    const QString projectFolder = QFileInfo(projectPath).absolutePath();
    const int last = static_cast<int>(lines.size()) - 1;
    const bool oldForm = Strings::Val(valueText(lines.first(), QStringLiteral("version"))) < 1.1;

    QStringList skin;
    QStringList sibling;
    bool inSkin = false;
    bool skinSeen = false;
    bool pictureRead = false;
    for (int i = 0; i <= last; ++i) {
        const QString& line = lines.at(i);
        if (has(line, QLatin1String("<picture"))) {
            if (oldForm) {
                result.picturePath = valueText(line, QStringLiteral("path"));
            } else {
                const std::optional<QString> block = collectBlock(lines, i, QLatin1String("</picture>"));
                if (!block) {
                    result.ok = false;
                    result.error = QStringLiteral("The picture block does not close.");
                    return result;
                }
                result.picturePath = pictureFromBlock(*block, projectFolder);
            }
            pictureRead = true;
        } else if (has(line, QLatin1String("<worktime>"))) {
            const qsizetype at = line.indexOf(QLatin1String("<worktime>"), 0, Qt::CaseInsensitive);
            result.workSeconds = leadingInt(line.mid(at + 10));
        } else if (has(line, QLatin1String("<bookmarks"))) {
            result.bookmarks = indexList(valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<scrollposition"))) {
            result.scrollPosition = leadingInt(valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<foldedlines"))) {
            result.foldedLines = indexList(valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<constant"))) {
            result.constants.insert(valueText(line, QStringLiteral("key")),
                                    valueText(line, QStringLiteral("value")));
        } else if (has(line, QLatin1String("<RelativePosition"))) {
            const std::optional<QString> block = collectBlock(lines, i, QLatin1String("</relativeposition>"));
            if (!block) {
                result.ok = false;
                result.error = QStringLiteral("The relative position block does not close.");
                return result;
            }
            readPositions(*block, result.relativePositions);
        } else if (has(line, QLatin1String("<skin"))) {
            skin.append(line);
            inSkin = true;
            skinSeen = true;
        } else if (has(line, QLatin1String("</skin"))) {
            skin.append(line);
            inSkin = false;
        } else if (inSkin) {
            if (SkinTextFile::IsSignatureLine(line))
                continue;
            if (SkinTextFile::IsSiblingToolLine(line, i, last))
                sibling.append(line);
            else
                skin.append(line);
        } else if (pictureRead && !skinSeen) {
            // The text's own lines before its skin element (the XML declaration, comments):
            // the writer puts them between the picture and the skin element, and dropping them
            // would lose them and shift every saved line index.
            if (!SkinTextFile::IsSignatureLine(line))
                skin.append(line);
        }
    }
    result.skinText = skin.join(Module1::RC);
    result.siblingData = sibling.join(Module1::RC);
    result.pictureFound = pictureRead && isFile(result.picturePath);
    return result;
}

} // namespace ProjectFileFormat
