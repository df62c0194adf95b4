#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CodeEditField;

// The narrow bar beside the code editor that lists its bookmarked lines (1-based) from the
// top, shows a line's text as the help tag of its number and reports a click on a number.
// The title "Bookmarks" reads upwards at its bottom. The list is as of the last
// UpdateBookmarks; the host calls that after it changes bookmarks.
class BookmarkBar : public QWidget
{
public:
    explicit BookmarkBar(QWidget* parent = nullptr);

    std::function<void()> Open;
    std::function<void(int line)> SelectLine; // 0-based

    QList<int> Bookmarks;
    QPointer<CodeEditField> cef;

    void UpdateBookmarks();

    // The bookmarked line under a point of the bar, or -1.
    int BookMarkForXY(int x, int y) const;
    // Quarter turns only (0, 90, 270, 360; negative angles count from 360).
    static QImage Rotate(const QImage& picture, int degrees);

    const QImage& logo() const { return Logo; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;

    QImage Logo;
    bool mOpened = false;
};
