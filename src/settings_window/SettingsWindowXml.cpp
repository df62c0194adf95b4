/*
 * Builds and runs the settings page for the code editor. Three tables of member pointers pair
 * controls with editor properties, and both CreateXmlPage, which wires the changes, and
 * OpenXmlPage, which loads the values, walk them; controls with side effects have their own
 * methods. Loading blocks signals so that it does not count as editing, except where a missing
 * font has to be replaced in the editor too. The font choice and the size list are linked, because
 * the default size depends on the font. Restoring the defaults closes the window and then changes
 * the editor directly.
 */
#include "controls/ColorPick.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings_window/SettingsWindow.h"
#include "skin/InitModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

// The code editor's look and behaviour. Every control reads the editor on opening and writes
// it at each change; the editor itself is the only store.

namespace {

// The wells of the page that only copy their colour to and from one editor property.
struct PlainWell
{
    // A getter instead of the control itself, because the table is made before any window exists.
    // It is called through the window at each use, so the controls have to be created first.
    ColorPick* (SettingsWindow::*control)() const;
    QColor (CodeEditField::*get)() const;
    void (CodeEditField::*set)(const QColor&);
};

// One row wires a well in both directions, loading and storing. The text selection colour is not
// listed because its handler also has to deal with a refused colour.
const PlainWell plainWells[] = {
    {&SettingsWindow::caretColorPick, &CodeEditField::CaretColor, &CodeEditField::setCaretColor},
    {&SettingsWindow::lineNums, &CodeEditField::LineNumbersColor, &CodeEditField::setLineNumbersColor},
    {&SettingsWindow::frameColor, &CodeEditField::BorderColor, &CodeEditField::setBorderColor},
    {&SettingsWindow::gutterColor, &CodeEditField::GutterBackgroundColor,
     &CodeEditField::setGutterBackgroundColor},
    {&SettingsWindow::fieldbackColor, &CodeEditField::BackColor, &CodeEditField::setBackColor},
    {&SettingsWindow::textColor, &CodeEditField::TextColor, &CodeEditField::setTextColor},
    {&SettingsWindow::gutterSepColor, &CodeEditField::GutterSeparationLineColor,
     &CodeEditField::setGutterSeparationLineColor},
};

// The Options boxes that store into a plain editor switch.
struct PlainSwitch
{
    QCheckBox* (SettingsWindow::*control)() const;
    // A pointer to a data member: storing is a bare assignment, and no editor method runs. A
    // property that needs a setter belongs in setterSwitches.
    bool CodeEditField::*flag;
};

// The line folding and invisible character boxes are in neither switch table, since they also
// update another control or the ribbon.
const PlainSwitch plainSwitches[] = {
    {&SettingsWindow::CheckBox2, &CodeEditField::EnableAutocomplete},
    {&SettingsWindow::CheckBox6, &CodeEditField::AutoIndentNewLines},
    {&SettingsWindow::CheckBox5, &CodeEditField::HighlightMatchingBrackets},
    {&SettingsWindow::CheckBox7, &CodeEditField::AutoCloseBrackets},
    {&SettingsWindow::highlightBlocks, &CodeEditField::HighlightBlocksOnMouseOverGutter},
    {&SettingsWindow::CheckBox8, &CodeEditField::ThickInsertionPoint},
};

// The switches whose setters repaint the editor.
struct SetterSwitch
{
    QCheckBox* (SettingsWindow::*control)() const;
    bool (CodeEditField::*get)() const;
    void (CodeEditField::*set)(bool);
};

// These go through the setter both ways of the click; an assignment to a field would skip the work
// the setter does.
const SetterSwitch setterSwitches[] = {
    {&SettingsWindow::CheckBox1, &CodeEditField::DisplayLineNumbers, &CodeEditField::setDisplayLineNumbers},
    {&SettingsWindow::CheckBox3, &CodeEditField::Border, &CodeEditField::setBorder},
    {&SettingsWindow::CheckBox9, &CodeEditField::DisplayDirtyLines, &CodeEditField::setDisplayDirtyLines},
};

} // namespace

void SettingsWindow::CreateXmlPage()
{
    mText = place(new QGroupBox(QStringLiteral("Text"), this), "Text", XML, 22, 42, 375, 129);
    mColors = place(new QGroupBox(QStringLiteral("Colors"), this), "Colors", XML, 22, 182, 375, 129);
    mOptions = place(new QGroupBox(QStringLiteral("Options"), this), "Options", XML, 22, 322, 375, 129);
    // Taken after the three group boxes are placed, so the font loop further down starts behind
    // them and the boxes keep their own font. Controls of this page that should get the small font
    // have to be added after this line.
    const int first = static_cast<int>(mPageControls[XML].size());

    label("StaticText2", QStringLiteral("Font:"), XML, 31, 58, 48);
    mTextFont = place(new QComboBox(this), "textFont", XML, 91, 58, 114, 20);
    label("StaticText3", QStringLiteral("Size:"), XML, 213, 58, 79);
    mTextSize = place(new QComboBox(this), "textSize", XML, 298, 58, 52, 20);
    mCheckBox1 = checkBox("CheckBox1", QStringLiteral("Display Line Numbers"), XML, 31, 85, 174);
    mMarginLabel = label("StaticText4", QStringLiteral("Left Margin: 4"), XML, 213, 85, 101);
    mSlider1 = place(new QSlider(Qt::Horizontal, this), "Slider1", XML, 213, 109, 137, 20);
    mSlider1->setRange(0, 100);
    mSlider1->setSingleStep(1);
    mSlider1->setPageStep(20);
    // With tracking on, the value changes during the drag, so the editor's margin and the label
    // follow the slider live.
    mSlider1->setTracking(true);
    mCheckBox2 = checkBox("CheckBox2", QStringLiteral("Enable autocomplete"), XML, 31, 112, 178);
    mDefaultSettings = place(new QPushButton(QStringLiteral("Default"), this), "DefaultSettings_PushButton",
                             XML, 311, 138, 80, 22);
    // In a dialog, Qt lets Enter press an auto-default button, so a key meant for a field could
    // otherwise ask to reset the editor.
    mDefaultSettings->setAutoDefault(false);
    mTabWidth = place(new QLineEdit(this), "EditField1", XML, 233, 139, 52, 22);
    // Two digits at most, nothing else.
    mTabWidth->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), mTabWidth));
    mCheckBox3 = checkBox("CheckBox3", QStringLiteral("Border"), XML, 31, 140, 106);
    label("StaticText12", QStringLiteral("Tab Width:"), XML, 147, 140, 79);

    mCaretColor = well("caretColorPick", 31, 198);
    label("CaretColor", QStringLiteral("Caret Color"), XML, 56, 198, 149);
    // The names are close: gutterSepColor1 is the text selection colour, while gutterSepColor,
    // further down, is the line beside the gutter.
    mSelectionColor = well("gutterSepColor1", 213, 198);
    label("TextSelectionColor", QStringLiteral("Text Selection Color"), XML, 238, 198, 153);
    mLineNumbers = well("lineNums", 31, 225);
    label("LineNumbersColor", QStringLiteral("Line Numbers Color"), XML, 56, 225, 149);
    mFrameColor = well("frameColor", 213, 225);
    label("BorderColor", QStringLiteral("Border Color"), XML, 238, 225, 153);
    mGutterColor = well("gutterColor", 31, 252);
    label("GutterBackColor", QStringLiteral("Gutter Back Color"), XML, 56, 252, 149);
    mFieldBackColor = well("fieldbackColor", 213, 252);
    label("BackgroundColor", QStringLiteral("Background Color"), XML, 238, 252, 153);
    mTextColor = well("textColor", 31, 279);
    label("StaticText5", QStringLiteral("Default Text Color\n(no syntax, new lines only)"), XML, 56, 280, 149,
          29);
    mGutterSepColor = well("gutterSepColor", 213, 280);
    // In the column of the other colours' labels.
    label("StaticText11", QStringLiteral("Gutter Separation Color"), XML, 238, 280, 153);

    mCheckBox6 = checkBox("CheckBox6", QStringLiteral("Autoindent new lines"), XML, 31, 339, 178);
    mCheckBox5 = checkBox("CheckBox5", QStringLiteral("Highlight matching brackets"), XML, 213, 339, 178);
    mCheckBox4 = checkBox("CheckBox4", QStringLiteral("Display Invisible Chars"), XML, 31, 366, 174);
    mCheckBox7 = checkBox("CheckBox7", QStringLiteral("Automatically close brackets"), XML, 213, 366, 178);
    mEnableFoldings = checkBox("enableFoldings", QStringLiteral("Enable Line Foldings"), XML, 31, 393, 174);
    mHighlightBlocks = checkBox("highlightBlocks", QStringLiteral("Highlight Blocks"), XML, 213, 393, 178);
    // Off until the folding state is known; OpenXmlPage and enableFoldings_Action then keep it in
    // step with the folding box.
    mHighlightBlocks->setEnabled(false);
    mCheckBox9 = checkBox("CheckBox9", QStringLiteral("Display Dirty Lines"), XML, 31, 420, 174);
    mCheckBox8 = checkBox("CheckBox8", QStringLiteral("Thick Insertion Point"), XML, 213, 420, 178);

    // The controls inside the three groups use the small system font.
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    for (qsizetype i = first; i < mPageControls[XML].size(); ++i)
        mPageControls[XML].at(i)->setFont(small);

    // Wiring comes after all controls are made, because the loops over the tables use what the
    // getters return at once.
    CodeEditField* editor = mMain.Skin_EditField();
    connect(mTextFont, &QComboBox::currentIndexChanged, this, [this] { textFont_Change(); });
    // Reads the row's data, not its text: the row of the default size shows a real number but
    // carries 0, and 0 is what the editor has to receive.
    connect(mTextSize, &QComboBox::currentIndexChanged, this,
            [this, editor] { editor->setTextSize(mTextSize->currentData().toInt()); });
    connect(mSlider1, &QSlider::valueChanged, this, [this] { Slider1_ValueChanged(); });
    connect(mTabWidth, &QLineEdit::textChanged, this, [this] { EditField1_TextChange(); });
    connect(mDefaultSettings, &QPushButton::clicked, this, [this] { DefaultSettings_PushButton_Action(); });
    mSelectionColor->ColorChanged = [this] { gutterSepColor1_ColorChanged(); };
    for (const PlainWell& w : plainWells) {
        ColorPick* pick = (this->*w.control)();
        // The control and the setter are copied into the callback, so it does not depend on the
        // loop variable.
        pick->ColorChanged = [editor, pick, set = w.set] { (editor->*set)(pick->Couleur); };
    }
    for (const PlainSwitch& s : plainSwitches)
        connect((this->*s.control)(), &QCheckBox::toggled, this,
                [editor, flag = s.flag](bool on) { editor->*flag = on; });
    for (const SetterSwitch& s : setterSwitches)
        connect((this->*s.control)(), &QCheckBox::toggled, this,
                [editor, set = s.set](bool on) { (editor->*set)(on); });
    connect(mEnableFoldings, &QCheckBox::toggled, this, [this] { enableFoldings_Action(); });
    connect(mCheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4_Action(); });
}

void SettingsWindow::OpenXmlPage()
{
    mText->setTitle(Language::Lng(QStringLiteral("Text")));
    mColors->setTitle(Language::Lng(QStringLiteral("Colors")));
    mOptions->setTitle(Language::Lng(QStringLiteral("Options")));
    mDefaultSettings->setText(Language::Lng(QStringLiteral("Default")));
    mCheckBox9->setToolTip(Language::Lng(QStringLiteral("DisplayDirtyLineshlp")));

    const CodeEditField& editor = *mMain.Skin_EditField();
    // Carried out of the block below because the fallback has to wait until the signals flow
    // again: choosing row 1 must run textFont_Change, which sets the editor's font and refills the
    // sizes.
    bool fontFound = false;
    {
        // Showing the editor's values applies nothing.
        const QSignalBlocker b1(mTextFont), b2(mTextSize), b3(mSlider1), b4(mTabWidth);
        // These two have to stay rows 0 and 1, ahead of the sorted families, since the fallback
        // picks the small system font by its row number. Rows are appended, so the list has to be
        // empty here.
        mTextFont->addItems({QStringLiteral("System"), QStringLiteral("SmallSystem")});
        QStringList families;
        for (const QString& family : QFontDatabase::families()) {
            // Names that start with @ are the variants Windows offers for vertical writing.
            if (!family.startsWith(QLatin1Char('@')))
                families.append(family);
        }
        std::sort(families.begin(), families.end());
        mTextFont->addItems(families);
        int selected = -1;
        // Case is ignored, and the loop runs to the end, so the last matching row wins. No match
        // leaves -1.
        for (int row = 0; row < mTextFont->count(); ++row) {
            if (mTextFont->itemText(row).compare(editor.TextFont(), Qt::CaseInsensitive) == 0)
                selected = row;
        }
        fontFound = selected >= 0;
        if (fontFound)
            mTextFont->setCurrentIndex(selected);

        // Blocks mTextSize a second time inside. That is harmless, as a QSignalBlocker restores
        // the state it found, so the outer block still holds afterwards.
        fillTextSizes();
        mSlider1->setValue(editor.LeftMarginOffset());
        mMarginLabel->setText(QStringLiteral("Left Margin: ") + QString::number(editor.LeftMarginOffset()));
        mTabWidth->setText(QString::number(editor.TabWidth()));
    }
    // A font not installed here (a settings file from another machine) gives way to the
    // small system font, and the editor follows.
    if (!fontFound)
        mTextFont->setCurrentIndex(1);

    for (const PlainWell& w : plainWells)
        (this->*w.control)()->Couleur = (editor.*w.get)();
    mSelectionColor->Couleur = editor.TextSelectionColor();
    for (const PlainSwitch& s : plainSwitches) {
        QCheckBox* box = (this->*s.control)();
        // Each box is blocked only while it is set; otherwise showing a value would write it back
        // to the editor.
        const QSignalBlocker blocker(box);
        box->setChecked(editor.*s.flag);
    }
    for (const SetterSwitch& s : setterSwitches) {
        QCheckBox* box = (this->*s.control)();
        const QSignalBlocker blocker(box);
        box->setChecked((editor.*s.get)());
    }
    {
        // Unblocked, these two would run their handlers, and the second would also redraw the
        // ribbon.
        const QSignalBlocker b1(mEnableFoldings), b2(mCheckBox4);
        mEnableFoldings->setChecked(editor.EnableLineFoldings());
        mCheckBox4->setChecked(editor.DisplayInvisibleCharacters());
    }
    // Done by hand, because the blocked signal did not run enableFoldings_Action.
    mHighlightBlocks->setEnabled(mEnableFoldings->isChecked());
}

// The editor gets the font first: fillTextSizes asks the editor, not the list, for the font whose
// default size it shows.
void SettingsWindow::textFont_Change()
{
    mMain.Skin_EditField()->setTextFont(mTextFont->currentText());
    fillTextSizes();
}

// Rebuilds the size list and selects the row for the editor's size, without changing that size.
// With a default of 13 the rows read 12, 13, 14 and the 13 carries 0; with 15 a row is added
// between 14 and 16.
void SettingsWindow::fillTextSizes()
{
    // Size 0 is the platform's default size: its row shows the size that is (with the editor's
    // font), in its place among the others, and stands for 0, so a text kept at the default
    // stays there on another screen. A row of the same number is left out.
    const CodeEditField& editor = *mMain.Skin_EditField();
    // Rounded to a whole number for display, and never below 0.
    const int usual = std::max(0, int(std::lround(Graphics::defaultTextSize(editor.TextFont()))));
    // Clearing and refilling move the current row, and each move would otherwise set a text size
    // in the editor: 0 for the emptied list, then the first row added.
    const QSignalBlocker quiet(mTextSize);
    mTextSize->clear();
    bool placed = false;
    for (const int size : {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 30, 36, 72}) {
        // True at the first listed size that is not below the default, so the default row goes in
        // just before it and the order stays ascending.
        if (!placed && usual <= size) {
            mTextSize->addItem(QString::number(usual), 0);
            placed = true;
        }
        if (size != usual)
            mTextSize->addItem(QString::number(size), size);
    }
    // Reached when the default is above 72: its row then comes last.
    if (!placed)
        mTextSize->addItem(QString::number(usual), 0);
    // Searches by data first, so a stored 0 finds the default row. A stored 13 with a default of
    // 13 has no row of its own and is found by its text. A size that is not listed, such as 15
    // with a default of 13, shows the default row while the editor keeps 15.
    int row = mTextSize->findData(editor.TextSize());
    if (row < 0)
        row = mTextSize->findText(QString::number(editor.TextSize()));
    mTextSize->setCurrentIndex(row >= 0 ? row : mTextSize->findData(0));
}

void SettingsWindow::Slider1_ValueChanged()
{
    mMain.Skin_EditField()->setLeftMarginOffset(mSlider1->value());
    mMarginLabel->setText(QStringLiteral("Left Margin: ") + QString::number(mSlider1->value()));
}

void SettingsWindow::EditField1_TextChange()
{
    // Every keystroke applies; the editor raises an empty or zero width to 1.
    mMain.Skin_EditField()->setTabWidth(mTabWidth->text().toInt());
}

// The editor is given the colour first and asked afterwards, so the well can show what was kept.
// Only opaque black is read back; other colours stay in the well as picked.
void SettingsWindow::gutterSepColor1_ColorChanged()
{
    CodeEditField& editor = *mMain.Skin_EditField();
    editor.setTextSelectionColor(mSelectionColor->Couleur);
    // Black is refused: the well shows the colour the editor took instead.
    if (mSelectionColor->Couleur == QColor(0, 0, 0)) {
        mSelectionColor->Couleur = editor.TextSelectionColor();
        mSelectionColor->update();
    }
}

void SettingsWindow::enableFoldings_Action()
{
    mMain.Skin_EditField()->setEnableLineFoldings(mEnableFoldings->isChecked());
    mHighlightBlocks->setEnabled(mEnableFoldings->isChecked());
}

void SettingsWindow::CheckBox4_Action()
{
    CodeEditField& editor = *mMain.Skin_EditField();
    editor.setDisplayInvisibleCharacters(mCheckBox4->isChecked());
    // Passes on the state read back from the editor, so the ribbon shows what the editor holds.
    markRibbonButton("InvisibleChar", editor.DisplayInvisibleCharacters());
}

// Sets the selected look of a ribbon button by its name; both settings pages use it. Without a
// ribbon nothing happens, and an unknown name changes no button.
void SettingsWindow::markRibbonButton(const char* name, bool selected)
{
    CommandBand* ribbon = mMain.Ribbon();
    if (!ribbon)
        return;
    if (const auto button = ribbon->GetButton(QLatin1String(name)))
        button->Selected = selected;
    ribbon->Redisplay();
}

void SettingsWindow::DefaultSettings_PushButton_Action()
{
    MessageRequest request;
    request.message = Language::Message(36);
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.alternateButton = Language::Lng(QStringLiteral("No"));
    request.icon = MessageRequest::Icon::Caution;
    request.parent = this;
    // Any answer but the action button leaves the editor and the window as they are.
    if (Host::instance().message(request) != MessageAnswer::Action)
        return;
    // The window goes first; every page has applied its changes already.
    CodeEditField& editor = *mMain.Skin_EditField();
    // Both references are taken before close(), so nothing after it reads a member of this window.
    // For the same reason the ribbon is updated here without markRibbonButton, which is a method
    // of the window.
    MainWindow& main = mMain;
    close();
    editor.ApplyDefaults(InitModule::CodeEditFieldDefaults());
    const auto ribbon = main.Ribbon();
    if (!ribbon)
        return;
    // Read after the defaults are applied, since they can change this setting and no check box
    // handler runs to tell the ribbon.
    if (const auto button = ribbon->GetButton(QStringLiteral("InvisibleChar")))
        button->Selected = editor.DisplayInvisibleCharacters();
    ribbon->Redisplay();
}
