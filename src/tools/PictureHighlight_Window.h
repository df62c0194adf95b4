#pragma once

#include "platform/Picture.h"

#include <QPointer>
#include <QWidget>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The picture highlighter palette: marks the skin's elements on the canvas picture as green
// click targets, all of them, only those in no panel, or only those of one panel. It keeps a
// clean copy of the picture and draws it back before each new pass and when it is unticked or
// closed (the canvas then shows the clean picture at once); the copy only goes back onto the
// picture it was taken of, so a picture opened or cleared since is never painted over with an
// old one. Its Close button and Escape close it as the close box does. One shared palette,
// created on first use; closing it ends it.
class PictureHighlight_Window : public QWidget
{
public:
    // The shared palette of the given main window, created on first use; nullptr when the
    // canvas shows no picture, in which case the palette closes at once.
    static PictureHighlight_Window* Shared(MainWindow& owner);
    static PictureHighlight_Window* Existing();

    QCheckBox* CheckBox1() const { return mCheckBox1; }
    QRadioButton* RadioButton1() const { return mRadioButton1; }
    QRadioButton* RadioButton2() const { return mRadioButton2; }
    QRadioButton* RadioButton3() const { return mRadioButton3; }
    QComboBox* Pannel_PopupMenu() const { return mPannelPopupMenu; }
    QLabel* Label1() const { return mLabel1; }
    QPushButton* CloseButton() const { return mCloseButton; }

    void CheckBox1_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void Pannel_PopupMenu_Change();
    void HighlightSkin();

    // The main window's notices of a change of document. Another document opened or started:
    // the palette starts afresh as a new one opens, with the new skin's panels, the box
    // unticked, no choice shown, the clean picture back and no click targets left.
    void DocumentReplaced();
    // The text was replaced whole (Select All typed, pasted or deleted over, or an Undo or Redo
    // of that): the same, unless the new text is the one the palette last filled its list or
    // ran its pass for (the skin put back as it was).
    void TextReplacedWhole();

    // The clean copy of the canvas picture; null when the canvas had none.
    Picture TempPicture;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit PictureHighlight_Window(MainWindow& owner);

    void CheckBox1_Open();
    void RadioButton1_Open();
    void RadioButton2_Open();
    void Pannel_PopupMenu_Open();
    // False when the canvas has no picture to copy.
    bool Event_Open();
    void Event_Close();

    void takeCopy();
    // True when the copy is of the picture the canvas shows; otherwise copies that one afresh.
    bool keepCopyCurrent();
    // Stops a running pass, then draws the clean copy back when the canvas still shows the
    // picture it was taken of; a copy of an earlier picture is replaced by one of the current.
    void restore();
    void setPanelOption();
    // What a palette just opened shows: see DocumentReplaced.
    void startAfresh();
    // The digest of the editor's text, read where the editor keeps it.
    QString textDigest() const;

    QPointer<MainWindow> mOwner;
    quint64 mCopiedSerial = 0;
    // The digest of the text the panel list was filled for or the last pass read.
    QString mTextDigest;
    // The text was replaced: the list is filled again once the document has read it.
    bool mRefillWhenScanned = false;
    QCheckBox* mCheckBox1 = nullptr;
    QRadioButton* mRadioButton1 = nullptr;
    QRadioButton* mRadioButton2 = nullptr;
    QRadioButton* mRadioButton3 = nullptr;
    QComboBox* mPannelPopupMenu = nullptr;
    QLabel* mLabel1 = nullptr;
    QPushButton* mCloseButton = nullptr;
};
