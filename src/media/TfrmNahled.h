#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class TIniFile;
class TMessageService;

// Where the picture preview opens: centre in whole percent of the screen, outer size in pixels.
struct TPreviewPlacement
{
    int leftPercent = 50;
    int topPercent = 50;
    int width = 300;
    int height = 300;
    bool maximized = false;
};

// The picture preview: shows an expression's picture (BMP, PNG, JPEG or GIF) at natural size, centred (one
// larger than the screen scaled down to it), and remembers a separate placement for its modal callers (set 1:
// library, expression editor) and its modeless ones (set 2: the test, smart test and teaching windows).
class TfrmNahled : public QDialog
{
    Q_OBJECT

public:
    TfrmNahled(TIniFile& options, QString section, TMessageService& messages, QWidget* parent = nullptr);

    // 1 while serving a set-1 caller (shown modally), 0 otherwise; every close or hide sets it back to 0.
    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // Set when the expression editor opened the preview with F11, so that F11 closes it again.
    bool F11Mark() const { return m_f11Mark; }
    void SetF11Mark(bool mark) { m_f11Mark = mark; }

    // The stored placement of set 1 or 2, each value falling back to the caller's default.
    TPreviewPlacement ReadPlacement(int set, const TPreviewPlacement& defaults = {}) const;
    // Loads the picture; a file that is no whole picture of the format its extension names gives the
    // wrong-format warning and leaves the preview empty.
    bool LoadPicture(const QString& path);
    // Sizes and places the window, then shows it: modally (returning when it closes) in mode 1, else not.
    void PlaceAndShow(const TPreviewPlacement& placement);
    // The set-1 sequence of the library and the expression editor: mode 1, set 1, load, place and show.
    void ShowFromLibrary(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CentrePicture();
    void ClearPicture();
    void StorePlacement();

    TIniFile& m_options;
    QString m_section;
    TMessageService& m_messages;
    QLabel* m_picture;
    int m_mode = 0;
    bool m_f11Mark = false;
};
