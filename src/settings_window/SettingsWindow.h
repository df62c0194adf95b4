#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>

class ColorPick;
class MainWindow;
class QCheckBox;
class QComboBox;
class QScrollBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

// The settings dialog: four pages (General, XML, Picture, AttrGrid) whose controls apply their
// setting the moment they change. There is nothing to confirm or cancel; closing keeps every
// change, and the settings file receives them at its next write.
//
// Every control is a direct child of the window placed at absolute pixels, named after the
// control; a page's controls show only while their tab is selected.
class SettingsWindow : public QDialog
{
public:
    explicit SettingsWindow(MainWindow& main, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The open window, or nullptr when none is open.
    static SettingsWindow* existing();
    // Shows the open window, creating it (on the General page) when none is open.
    static SettingsWindow& ShowWindow(MainWindow& main);
    // Shows the window as ShowWindow does, then selects the page (0 General, 1 XML,
    // 2 Picture, 3 AttrGrid).
    static SettingsWindow& Disp(MainWindow& main, int page);

    // Sets the window height for the selected page and the tab panel's height with it.
    void ResizeWindow();

    // The pages' numbers, as the tab panel counts them.
    enum Page { General = 0, XML = 1, Picture = 2, AttrGrid = 3 };

    // Window-level controls.
    QTabWidget* TabPanel1() const { return mTabPanel1; }
    QPushButton* Apply_Button() const { return mApply; }
    QCheckBox* CheckBox11() const { return mCheckBox11; }
    QCheckBox* CheckBox12() const { return mCheckBox12; }
    QCheckBox* SelectionText_CheckBox() const { return mSelectionText; }
    QLabel* PositionStaticText() const { return mPositionText; }
    QWidget* SelectionPositionCanvas() const { return mPositionCanvas; }

    // General page.
    QCheckBox* Default_CheckBox() const { return mDefault; }
    QCheckBox* AutoUpdate_CheckBox() const { return mAutoUpdate; }
    QCheckBox* Message_Window_CheckBox() const { return mMessageWindow; }
    QCheckBox* FullPath_CheckBox() const { return mFullPath; }
    QCheckBox* ShowBookMarks_Checkbox() const { return mShowBookmarks; }
    QCheckBox* CheckBox10() const { return mProduce; }
    QComboBox* OSPopupMenu() const { return mOS; }
    QPushButton* PushButton1() const { return mDebugLanguage; }
    QComboBox* Lang_PopupMenu() const { return mLang; }
    QLabel* StaticText1() const { return mLangLabel; }

    // XML page.
    QGroupBox* Text() const { return mText; }
    QGroupBox* Colors() const { return mColors; }
    QGroupBox* Options() const { return mOptions; }
    QComboBox* textFont() const { return mTextFont; }
    QComboBox* textSize() const { return mTextSize; }
    QCheckBox* CheckBox1() const { return mCheckBox1; }
    QLabel* StaticText4() const { return mMarginLabel; }
    QSlider* Slider1() const { return mSlider1; }
    QCheckBox* CheckBox2() const { return mCheckBox2; }
    QPushButton* DefaultSettings_PushButton() const { return mDefaultSettings; }
    QLineEdit* EditField1() const { return mTabWidth; }
    QCheckBox* CheckBox3() const { return mCheckBox3; }
    ColorPick* caretColorPick() const { return mCaretColor; }
    ColorPick* gutterSepColor1() const { return mSelectionColor; }
    ColorPick* lineNums() const { return mLineNumbers; }
    ColorPick* frameColor() const { return mFrameColor; }
    ColorPick* gutterColor() const { return mGutterColor; }
    ColorPick* fieldbackColor() const { return mFieldBackColor; }
    ColorPick* textColor() const { return mTextColor; }
    ColorPick* gutterSepColor() const { return mGutterSepColor; }
    QCheckBox* CheckBox6() const { return mCheckBox6; }
    QCheckBox* CheckBox5() const { return mCheckBox5; }
    QCheckBox* CheckBox4() const { return mCheckBox4; }
    QCheckBox* CheckBox7() const { return mCheckBox7; }
    QCheckBox* enableFoldings() const { return mEnableFoldings; }
    QCheckBox* highlightBlocks() const { return mHighlightBlocks; }
    QCheckBox* CheckBox9() const { return mCheckBox9; }
    QCheckBox* CheckBox8() const { return mCheckBox8; }

    // Picture and AttrGrid pages.
    QCheckBox* MouseWheel_CheckBox() const { return mMouseWheel; }
    QCheckBox* ZoomWide_CheckBox() const { return mZoomWide; }
    QCheckBox* CheckBox_ShowGrid() const { return mShowGrid; }
    QLineEdit* TextField_GridSize() const { return mGridSize; }
    ColorPick* ColorPick_GridColor() const { return mGridColor; }
    ColorPick* SelectColor1Pick() const { return mSelect1; }
    ColorPick* SelectColor2Pick() const { return mSelect2; }
    QCheckBox* HierarchicalCheckBox() const { return mHierarchical; }
    QCheckBox* AttrGridBox_Required1() const { return mFloatingGrid; }

    // The hidden Apply button's action: applies part of the settings again and closes.
    void Apply_Button_Action();
    // The XML page's "Default" button: asks first, then restores the editor's defaults.
    void DefaultSettings_PushButton_Action();

    // The grid-size field lost the focus.
    void TextField_GridSize_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Building.
    void Layout();
    void CreateWindowControls();
    void CreateGeneralPage();
    void CreateXmlPage();
    void CreatePicturePage();
    void Event_Open();
    void TabPanel1_Change();
    // Places a control at its designed pixels on a page (-1: window level) and names it.
    template <class W> W* place(W* widget, const char* name, int page, int x, int y, int w, int h);
    QCheckBox* checkBox(const char* name, const QString& caption, int page, int x, int y, int w);
    ColorPick* well(const char* name, int x, int y);
    QLabel* label(const char* name, const QString& text, int page, int x, int y, int w, int h = 20);
    // Shows each control of the selected page that is not hidden on purpose.
    void showPage();
    // Keeps a control hidden (or lets it show again with its page).
    void setShown(QWidget* widget, bool shown);

    // Opening values; run with the controls' signals blocked so nothing is applied.
    void OpenGeneralPage();
    void OpenXmlPage();
    void OpenPicturePage();
    void fillLanguages();

    // General page.
    void ShowBookMarks_Checkbox_Action();
    void Lang_PopupMenu_Change();

    // XML page.
    void textFont_Change();
    // The size list; the row of size 0 shows the size it draws at with the editor's font.
    void fillTextSizes();
    void Slider1_ValueChanged();
    void EditField1_TextChange();
    void gutterSepColor1_ColorChanged();
    void enableFoldings_Action();
    void CheckBox4_Action();
    void markRibbonButton(const char* name, bool selected);

    // Picture page.
    void CheckBox_ShowGrid_Action();
    void TextField_GridSize_TextChange();
    void SelectionText_CheckBox_Action();
    void SelectionPositionCanvas_Paint();
    void SelectionPositionCanvas_MouseDown();

    static QPointer<SettingsWindow> sOpen;

    MainWindow& mMain;
    QList<QWidget*> mPageControls[4];
    // The window's width: as designed, or wider when a translated caption needs it.
    int mWidth = 0;
    // A larger system font than the pages were drawn for spreads their rows: each control's
    // place below the tab bar moves down with the font's line (the tab bar grows by the line's
    // growth, the rows in proportion to the line), and a one-line control takes the height its
    // text needs within its row. At the usual font it changes nothing.
    void fitRowsToFont();
    // Where a place of the pages' design comes to stand once the rows are spread.
    int grownY(int y) const;
    double mRowScale = 1.0;
    int mRowShift = 0;
    // A larger system font widens the pages' columns and controls with the font's line.
    void fitColumnsToFont();
    // The width a drop-down list needs to show its longest entry whole.
    static int listWidth(const QComboBox& list);
    // Moves the window so that its frame lies inside the screen's free area.
    void keepOnScreen();
    // The pages' area (every control's place refers to it) is w x h: the window takes that
    // size where the screen's free area holds it, else the height the area leaves, with a
    // scroll bar at the right that moves the controls up and down.
    void setContentSize(int w, int h);
    void fitToScreen();
    void keepLeftOfScrollBar();
    void scrollContentTo(int offset);
    QSize mContentSize;
    int mScrolled = 0;
    QScrollBar* mPageScroll = nullptr;
    // Gives each control of a page the height its text needs, moving what lies below it down.
    void makeRoomForTexts(int page);
    int mExtraHeight[4] = {0, 0, 0, 0};
    // Gives every label, box and list of the pages the room its text needs.
    void fitCaptionsToText();
    QSet<QWidget*> mKeptHidden;

    QTabWidget* mTabPanel1 = nullptr;
    QPushButton* mApply = nullptr;
    QCheckBox* mCheckBox11 = nullptr;
    QCheckBox* mCheckBox12 = nullptr;
    QCheckBox* mSelectionText = nullptr;
    QLabel* mPositionText = nullptr;
    QWidget* mPositionCanvas = nullptr;

    QCheckBox* mDefault = nullptr;
    QCheckBox* mAutoUpdate = nullptr;
    QCheckBox* mMessageWindow = nullptr;
    QCheckBox* mFullPath = nullptr;
    QCheckBox* mShowBookmarks = nullptr;
    QCheckBox* mProduce = nullptr;
    QComboBox* mOS = nullptr;
    QPushButton* mDebugLanguage = nullptr;
    QComboBox* mLang = nullptr;
    QLabel* mLangLabel = nullptr;

    QGroupBox* mText = nullptr;
    QGroupBox* mColors = nullptr;
    QGroupBox* mOptions = nullptr;
    QComboBox* mTextFont = nullptr;
    QComboBox* mTextSize = nullptr;
    QCheckBox* mCheckBox1 = nullptr;
    QLabel* mMarginLabel = nullptr;
    QSlider* mSlider1 = nullptr;
    QCheckBox* mCheckBox2 = nullptr;
    QPushButton* mDefaultSettings = nullptr;
    QLineEdit* mTabWidth = nullptr;
    QCheckBox* mCheckBox3 = nullptr;
    ColorPick* mCaretColor = nullptr;
    ColorPick* mSelectionColor = nullptr;
    ColorPick* mLineNumbers = nullptr;
    ColorPick* mFrameColor = nullptr;
    ColorPick* mGutterColor = nullptr;
    ColorPick* mFieldBackColor = nullptr;
    ColorPick* mTextColor = nullptr;
    ColorPick* mGutterSepColor = nullptr;
    QCheckBox* mCheckBox6 = nullptr;
    QCheckBox* mCheckBox5 = nullptr;
    QCheckBox* mCheckBox4 = nullptr;
    QCheckBox* mCheckBox7 = nullptr;
    QCheckBox* mEnableFoldings = nullptr;
    QCheckBox* mHighlightBlocks = nullptr;
    QCheckBox* mCheckBox9 = nullptr;
    QCheckBox* mCheckBox8 = nullptr;

    QCheckBox* mMouseWheel = nullptr;
    QCheckBox* mZoomWide = nullptr;
    QCheckBox* mShowGrid = nullptr;
    QLineEdit* mGridSize = nullptr;
    ColorPick* mGridColor = nullptr;
    ColorPick* mSelect1 = nullptr;
    ColorPick* mSelect2 = nullptr;
    QCheckBox* mHierarchical = nullptr;
    QCheckBox* mFloatingGrid = nullptr;

    // The page whose controls are being created.
    int mBuilding = -1;
};

template <class W> W* SettingsWindow::place(W* widget, const char* name, int page, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    if (page >= 0)
        mPageControls[page].append(widget);
    return widget;
}
