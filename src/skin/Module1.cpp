#include "skin/Module1.h"

#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/SkinServices.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace Module1 {

QString RC = QStringLiteral("\n");
QString HighlightOption;
QStringList Action_list;
QStringList Textzone_list;
QString TextzoneHelp;
// The canvas's own selection colours; a first start writes them as they are.
QColor SelectionColor1(0xC9, 0xC9, 0xC9);
QColor SelectionColor2(0x38, 0x75, 0xD7);
std::shared_ptr<PictureSelection> Copied_Selection;
QString mTitle;
// The window builds the bar visible; only a stored "off" hides it.
bool ShowBookmarksBar = true;
bool Invert_MouseWheel = true;
std::shared_ptr<PictureSelection> ManualSelection;
QString FindString;
QString ReplaceString;

namespace {

bool mFullpathintitle = false;
bool mUsewidezoom = false;
bool mSelectionChangeColor = false;

// A path split into its root ("/", "C:/" or empty for a relative path) and its components.
struct SplitPath
{
    QString root;
    QStringList parts;
};

SplitPath splitAbsolute(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
    SplitPath split;
    QString rest = clean;
    if (rest.startsWith(QLatin1Char('/'))) {
        split.root = QStringLiteral("/");
        rest = rest.mid(1);
    } else if (rest.size() >= 3 && rest.at(1) == QLatin1Char(':') && rest.at(2) == QLatin1Char('/')) {
        split.root = rest.left(3);
        rest = rest.mid(3);
    }
    split.parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return split;
}

QString joinPath(const SplitPath& path)
{
    return path.root + path.parts.join(QLatin1Char('/'));
}

} // namespace

// ---- Colours -------------------------------------------------------------------------------

QColor Color_HTML_to_Color(const QString& text)
{
    QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    digits = digits.left(6);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // A malformed text gives black rather than a half-read colour.
    if (!ok || digits.size() < 6)
        return QColor(0, 0, 0);
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString Color_to_HTML(const QColor& color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// ---- File names and paths ------------------------------------------------------------------

QString ReplaceExtension(const QString& name, const QString& extension)
{
    const int separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    int dot = name.indexOf(QLatin1Char('.'), std::max<qsizetype>(0, name.size() - 5));
    // A dot in a folder's name is no extension of the file.
    if (dot >= 0 && dot < separator)
        dot = -1;
    if (dot < 0) {
        // Longer extensions (".vxproj") still come off at the file name's last dot; a name
        // that starts with its only dot (".hidden") has none.
        const int last = name.lastIndexOf(QLatin1Char('.'));
        if (last > separator + 1)
            dot = last;
    }
    if (dot < 0)
        return name + extension;
    return name.left(dot) + extension;
}

QString GetFolderItemRelative(const QString& path, const QString& baseFolder)
{
    SplitPath current = splitAbsolute(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder);
    QString relative = path;
    // Classic Mac paths separate with ":" when they hold no other separator.
    if (!relative.contains(QLatin1Char('\\')) && !relative.contains(QLatin1Char('/')))
        relative.replace(QLatin1Char(':'), QLatin1Char('/'));
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/'))) {
        current.root = QStringLiteral("/");
        current.parts.clear();
    }
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) {
            if (current.parts.isEmpty())
                return QString();
            current.parts.removeLast();
        } else if (part != QLatin1String(".")) {
            current.parts.append(part);
        }
    }
    return joinPath(current);
}

QString CreateRelativePath(const QString& item, const QString& base)
{
    SplitPath to = splitAbsolute(item);
    SplitPath from = splitAbsolute(base);
    if (to.root.compare(from.root, Qt::CaseInsensitive) != 0)
        return QDir::toNativeSeparators(joinPath(to));
    // Components compare with letter case: on this platform "Skins" and "skins" are two folders.
    while (!to.parts.isEmpty() && !from.parts.isEmpty() && to.parts.first() == from.parts.first()) {
        to.parts.removeFirst();
        from.parts.removeFirst();
    }
    QString result;
    // The base's last component is the base file itself, not a folder to climb out of.
    for (int i = 1; i < from.parts.size(); ++i)
        result += QStringLiteral("../");
    result += to.parts.join(QLatin1Char('/'));
    return QDir::toNativeSeparators(result);
}

// ---- Fitting controls to their texts -------------------------------------------------------

void fixHeight(QLabel& label)
{
    const QFontMetricsF metrics(label.font());
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, label.width(), 1e6), Qt::TextWordWrap, label.text());
    label.resize(label.width(), static_cast<int>(std::ceil(bounds.height())));
}

void fixWidth(QLabel& label, int maxWidth, bool rightAlign)
{
    const int left = label.x();
    const int width = label.width();
    const double textWidth = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    // Rounded up so the last glyph is never clipped.
    int newWidth = static_cast<int>(std::ceil(textWidth));
    if (maxWidth != 0) {
        newWidth = std::min(newWidth, maxWidth);
        label.setToolTip(label.text());
    }
    label.resize(newWidth, label.height());
    if (rightAlign)
        label.move(left + width - newWidth, label.y());
}

void fixWidth(QPushButton& button, int maxWidth, int minWidth, bool rightAlign)
{
    const int left = button.x();
    const int width = button.width();
    const double textWidth = QFontMetricsF(button.font()).horizontalAdvance(button.text());
    int wanted = static_cast<int>(textWidth + 16) + 15;
    if (wanted < minWidth)
        wanted = minWidth;
    int newWidth = wanted;
    if (maxWidth != 0 && maxWidth < wanted) {
        newWidth = maxWidth;
        button.setToolTip(button.text());
    }
    button.resize(newWidth, button.height());
    if (rightAlign)
        button.move(left + width - newWidth, button.y());
}

// ---- Texts and notices ---------------------------------------------------------------------

bool ShowOnce(const QString& text, int id, int mode, QWidget* owner)
{
    if (SkinServices::NoticeSuppressed(id))
        return false;
    if (SkinServices::ShowNotice) {
        SkinServices::ShowNotice(text, id, mode, owner);
    } else {
        MessageRequest request;
        request.message = text;
        request.icon = mode == 2   ? MessageRequest::Icon::Stop
                       : mode == 1 ? MessageRequest::Icon::Caution
                                   : MessageRequest::Icon::Note;
        request.parent = owner;
        Host::instance().message(request);
    }
    return true;
}

QString TrimLongText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > 50)
        return trimmed.left(50) + QStringLiteral("...") + trimmed.right(2);
    return trimmed;
}

// ---- Values in one line of XML text --------------------------------------------------------

QString XMLStrValue(QStringView line, const QString& name)
{
    // The first place where the name is followed by "=" and a quote of either kind; the value
    // runs to the next quote of the same kind.
    const qsizetype length = name.size();
    for (qsizetype at = line.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype equals = at + length;
        if (equals + 1 >= line.size() || line.at(equals) != QLatin1Char('='))
            continue;
        const QChar quote = line.at(equals + 1);
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            continue;
        const qsizetype start = equals + 2;
        const qsizetype end = line.indexOf(quote, start);
        return (end < 0 ? line.mid(start) : line.mid(start, end - start)).toString();
    }
    return QString();
}

int XMLIntValue(QStringView line, const QString& name)
{
    return Strings::ToInt(MathsVal(XMLStrValue(line, name)));
}

// ---- View switches -------------------------------------------------------------------------

bool FullPathInTitle()
{
    return mFullpathintitle;
}

void setFullPathInTitle(bool value)
{
    mFullpathintitle = value;
    if (SkinServices::ChangeTitle)
        SkinServices::ChangeTitle();
}

bool UseWideZoom()
{
    return mUsewidezoom;
}

void setUseWideZoom(bool value)
{
    mUsewidezoom = value;
    if (SkinServices::LoadZoom)
        SkinServices::LoadZoom(value);
}

bool SelectionChangeColor()
{
    return mSelectionChangeColor;
}

void setSelectionChangeColor(bool value)
{
    mSelectionChangeColor = value;
    if (SkinServices::SetChangeColorSelected)
        SkinServices::SetChangeColorSelected(value);
}

void ResetSettingsToStartValues()
{
    SelectionColor1 = QColor(0xC9, 0xC9, 0xC9);
    SelectionColor2 = QColor(0x38, 0x75, 0xD7);
    ShowBookmarksBar = true;
    mFullpathintitle = false;
    mUsewidezoom = false;
    mSelectionChangeColor = false;
}

} // namespace Module1
