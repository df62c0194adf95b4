// The band as program text: statements in the host's language that build the same ribbon.

#include "ribbon/CommandBand.h"

#include "ribbon/DefinitionText.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

namespace {

// Serves twice: quoted() reduces foreign line ends to it, and toSource() joins its statements with
// it.
const QString kLineEnd = QStringLiteral("\n");

// A string literal of the host's language: a quote is doubled, and a line end closes the literal,
// adds the host's line end constant and opens it again, so no text can end the statement early.
QString quoted(const QString& text)
{
    // A copy, because replace() edits in place. The quotes must be doubled first: the last step
    // adds quotes of its own that close and reopen the literal, and doubling those would break it.
    QString body = text;
    body.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // The pair goes before the lone carriage return, or one "\r\n" would become two line ends. For
    // example, a"b, a line end and c come out as "a""b" + EndOfLine + "c".
    body.replace(QLatin1String("\r\n"), kLineEnd);
    body.replace(QLatin1Char('\r'), kLineEnd);
    body.replace(kLineEnd, QLatin1String("\" + EndOfLine + \""));
    return QLatin1Char('"') + body + QLatin1Char('"');
}

// Line feeds become a backslash and "n" before quoting, so quoted() finds none left to split on
// and they stay inside the literal.
QString helpText(const QString& text)
{
    return quoted(RibbonModule::EscapedHelpTag(text));
}

// The name passes through quoted(), so a quote in it cannot close the call's argument: save gives
// Ico("save").
QString icon(const QString& name)
{
    return QStringLiteral("Ico(") + quoted(name) + QLatin1Char(')');
}

// An icon argument: the host's picture by name, or Nil when the item knows no name for it.
QString iconOrNil(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Nil") : icon(name);
}

// The mask drops the alpha byte that rgb() carries on top, and the padding keeps six digits when
// red is small: red 0, green 128, blue 255 gives &c0080FF. Only the digits are put in upper case,
// not the prefix.
QString colour(const QColor& c)
{
    return QStringLiteral("&c") +
           QStringLiteral("%1").arg(c.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// Case is ignored, so the caption "Save" on an item named "save" counts as the default and does
// not by itself cause the argument to be written.
bool captionDiffers(const QString& caption, const QString& name)
{
    return caption.compare(name, Qt::CaseInsensitive) != 0;
}

// One argument of a constructor call: its text (with its leading separator) and whether it
// differs from the constructor's default.
struct Argument
{
    QString text;
    // Tells argumentList() where it may cut; an argument whose flag is false is still written when
    // a later one is needed.
    bool differs;
};

// The arguments up to the last one that is needed: all of them with allArguments, else those up to
// the last that differs from its default.
QString argumentList(const QList<Argument>& arguments, bool allArguments)
{
    // The index of the last argument to write, -1 for none. An empty list starts at -1 and gives
    // an empty text.
    qsizetype last = arguments.size() - 1;
    if (!allArguments) {
        // Arguments are positional, so only a tail can be dropped. Flags true, false, true, false
        // stop at index 2: the second is written although it is a default, the fourth is not.
        while (last > 0 && !arguments.at(last).differs)
            --last;
        // The loop stops at index 0 without testing it, so the first argument is judged here. This
        // matters for the menu, whose first argument is optional; the other lists mark theirs, the
        // name, as needed.
        if (last == 0 && !arguments.at(0).differs)
            last = -1;
    }
    // Plain concatenation is enough, since each argument after the first brings its own separator.
    QString text;
    for (qsizetype i = 0; i <= last; ++i)
        text += arguments.at(i).text;
    return text;
}

} // namespace

// Collects statements line by line, walking the menu and then tabs, sections and buttons. The
// generated program reuses one variable per kind, so each object must be appended to its parent
// before the next New of that kind replaces it.
QString CommandBand::toSource(bool allArguments, bool withStyle)
{
    QStringList lines;
    // M and O are declared only when the band has a menu, matching the block below that uses them.
    if (Menu) {
        lines << QStringLiteral("Dim M As RibbonMenu") << QStringLiteral("Dim O As RibbonMenuOption");
    }
    lines << QStringLiteral("Dim T As RibbonTab") << QStringLiteral("Dim S As RibbonSection")
          << QStringLiteral("Dim B As RibbonButton");

    if (Menu) {
        const RibbonMenu& menu = *Menu;
        lines << QString() << QString() << QStringLiteral("//Menu");
        // A visible menu without an icon needs neither argument, so with allArguments off the call
        // is New RibbonMenu().
        const QList<Argument> menuArguments = {
            {icon(menu.IconName), !menu.Icon.isNull()},
            {QStringLiteral(", ") + RibbonModule::BoolText(menu.Visible), !menu.Visible}};
        lines << QStringLiteral("M = New RibbonMenu(") + argumentList(menuArguments, allArguments) +
                     QLatin1Char(')');
        // The constructor receives only the picture that Ico() yields, so the name needs a
        // statement of its own. Options, sections and buttons do the same.
        if (!menu.IconName.isEmpty())
            lines << QStringLiteral("M.IconName = ") + quoted(menu.IconName);
        lines << QStringLiteral("me.Menu = M") << QString();
        for (const auto& option : menu.Options) {
            // A separator is created and appended in one statement; O is not touched and the
            // option's other values are not written.
            if (option->Separator) {
                lines << QStringLiteral("M.Options.Append New RibbonMenuOption() //Separator");
                continue;
            }
            const RibbonMenuOption& o = *option;
            // The order is that of the constructor's parameters and must not change. A flag is
            // true where the value departs from the default: Enabled and Visible default to True,
            // HasMenu and SubOption to False. A hidden option "a" with nothing else set gives "a",
            // "a", Nil, False, True, False.
            const QList<Argument> arguments = {
                {quoted(o.Name), true},
                {QStringLiteral(", ") + quoted(o.Caption), captionDiffers(o.Caption, o.Name)},
                {QStringLiteral(", ") + iconOrNil(o.IconName), !o.Icon.isNull()},
                {QStringLiteral(", ") + RibbonModule::BoolText(o.HasMenu), o.HasMenu},
                {QStringLiteral(", ") + RibbonModule::BoolText(o.Enabled), !o.Enabled},
                {QStringLiteral(", ") + RibbonModule::BoolText(o.Visible), !o.Visible},
                {QStringLiteral(", ") + helpText(o.HelpTag()), !o.HelpTag().isEmpty()},
                {QStringLiteral(",") + quoted(o.SubCaption), !o.SubCaption.isEmpty()},
                {QStringLiteral(",") + RibbonModule::BoolText(o.SubOption), o.SubOption}};
            lines << QStringLiteral("O = New RibbonMenuOption(") + argumentList(arguments, allArguments) +
                         QLatin1Char(')');
            if (!o.IconName.isEmpty())
                lines << QStringLiteral("O.IconName = ") + quoted(o.IconName);
            lines << QStringLiteral("M.Options.Append O");
        }
    }

    // Used only for the heading comment of each tab; raised before use, so the first is 1.
    int tabNumber = 0;
    for (const auto& tabPointer : Tabs) {
        const RibbonTab& tab = *tabPointer;
        lines << QString() << QString() << QStringLiteral("//Tab ") + QString::number(++tabNumber);
        QList<Argument> tabArguments = {
            {quoted(tab.Name), true},
            {QStringLiteral(", ") + quoted(tab.Caption), captionDiffers(tab.Caption, tab.Name)},
            {QStringLiteral(", ") + RibbonModule::BoolText(tab.Visible), !tab.Visible}};
        // The tab's icon and its name travel together, and only when the tab knows the name; a
        // picture without a name still needs the arguments before it.
        if (!tab.IconName.isEmpty())
            tabArguments << Argument{QStringLiteral(", ") + icon(tab.IconName), !tab.Icon.isNull()}
                         << Argument{QStringLiteral(", ") + quoted(tab.IconName), !tab.Icon.isNull()};
        else
            tabArguments << Argument{QString(), !tab.Icon.isNull()};
        // A visible tab "Home" with a picture but no name gives "Home", "Home", True: the empty
        // last argument adds no text but keeps the ones before it. No statement for the icon's
        // name follows, because the name is itself an argument here.
        lines << QStringLiteral("T = New RibbonTab(") + argumentList(tabArguments, allArguments) +
                     QLatin1Char(')');
        lines << QStringLiteral("me.Tabs.Append T");

        for (const auto& sectionPointer : tab.Sections) {
            const RibbonSection& s = *sectionPointer;
            lines << QString();
            // Width and priority default to 0. A section "a" whose only departure is priority 2
            // gives "a", "a", 0, False, 2.
            const QList<Argument> sectionArguments = {
                {quoted(s.Name), true},
                {QStringLiteral(", ") + quoted(s.Caption), captionDiffers(s.Caption, s.Name)},
                {QStringLiteral(", ") + QString::number(s.DefaultWidth), s.DefaultWidth != 0},
                {QStringLiteral(", ") + RibbonModule::BoolText(s.hasOptions), s.hasOptions},
                {QStringLiteral(", ") + QString::number(s.Priority), s.Priority != 0},
                {QStringLiteral(", ") + iconOrNil(s.IconName), !s.Icon.isNull()},
                {QStringLiteral(", ") + RibbonModule::BoolText(s.Enabled), !s.Enabled},
                {QStringLiteral(", ") + RibbonModule::BoolText(s.Visible), !s.Visible},
                {QStringLiteral(", ") + helpText(s.HelpTag()), !s.HelpTag().isEmpty()},
                {QStringLiteral(", ") + iconOrNil(s.HelpPictureName), !s.HelpPicture.isNull()}};
            lines << QStringLiteral("S = New RibbonSection(") + argumentList(sectionArguments, allArguments) +
                         QLatin1Char(')');
            if (!s.IconName.isEmpty())
                lines << QStringLiteral("S.IconName = ") + quoted(s.IconName);
            if (!s.HelpPictureName.isEmpty())
                lines << QStringLiteral("S.HelpPictureName  = ") + quoted(s.HelpPictureName);
            lines << QStringLiteral("T.Sections.Append S") << QString();

            for (const auto& buttonPointer : s.Buttons) {
                RibbonButton& b = *buttonPointer;
                if (b.Separator) {
                    lines << QStringLiteral("S.Buttons.Append New RibbonButton() //Separator");
                    continue;
                }
                // For pictures the flag looks at the picture but the text uses its name, so a
                // picture without a name is written as Nil and the later arguments keep their
                // places.
                const QList<Argument> arguments = {
                    {quoted(b.Name), true},
                    {QStringLiteral(", ") + quoted(b.Caption), captionDiffers(b.Caption, b.Name)},
                    {QStringLiteral(", ") + iconOrNil(b.IconName), !b.Icon.isNull()},
                    {QStringLiteral(", ") + iconOrNil(b.SmallIconName), !b.SmallIcon().isNull()},
                    {QStringLiteral(", ") + QString::number(b.DefaultWidth), b.DefaultWidth != 0},
                    {QStringLiteral(", ") + RibbonModule::BoolText(b.Horizontal()), b.Horizontal()},
                    {QStringLiteral(", ") + RibbonModule::BoolText(b.HasMenu), b.HasMenu},
                    {QStringLiteral(", ") + RibbonModule::BoolText(b.Enabled), !b.Enabled},
                    {QStringLiteral(", ") + RibbonModule::BoolText(b.Visible), !b.Visible},
                    {QStringLiteral(", ") + helpText(b.HelpTag()), !b.HelpTag().isEmpty()},
                    {QStringLiteral(", ") + iconOrNil(b.HelpPictureName), !b.HelpPicture.isNull()}};
                lines << QStringLiteral("B = New RibbonButton(") + argumentList(arguments, allArguments) +
                             QLatin1Char(')');
                if (!b.IconName.isEmpty())
                    lines << QStringLiteral("B.IconName = ") + quoted(b.IconName);
                if (!b.SmallIconName.isEmpty())
                    lines << QStringLiteral("B.SmallIconName = ") + quoted(b.SmallIconName);
                if (!b.HelpPictureName.isEmpty())
                    lines << QStringLiteral("B.HelpPictureName  = ") + quoted(b.HelpPictureName);
                lines << QStringLiteral("S.Buttons.Append B");
            }
        }
    }

    // The heading is written even when both colours match the values below and no statement
    // follows it.
    if (withStyle) {
        lines << QStringLiteral("//Style");
        // Alpha is masked off on the colour's side, as the constant has none; otherwise an opaque
        // colour would never compare equal.
        if ((myColors.StripColor.rgb() & 0xFFFFFF) != 0xDFE9F5)
            lines << QStringLiteral("SetColor(") + colour(myColors.StripColor) + QLatin1Char(')');
        if ((myColors.HighlightColor.rgb() & 0xFFFFFF) != 0xFFB700)
            lines << QStringLiteral("SetHighlightColor(") + colour(myColors.HighlightColor) +
                         QLatin1Char(')');
    }
    // Empty entries become blank lines, and no line end follows the last statement.
    return lines.join(kLineEnd);
}
