#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDataStore;
class TIniFile;
struct TSession;

// Moves the books the signed-in user may edit between use and the archive.
class TfrmArchiv : public QDialog
{
    Q_OBJECT

public:
    TfrmArchiv(TDataStore& store, const TSession& session, TIniFile& options, QString section, QString programFolder);

    // Shows the archive modally; closing it after a change announces BooksChanged.
    void Open();
    // Moves the current book of the grid that has the focus to the other grid.
    void Move();
    bool Changed() const { return m_changed; }

Q_SIGNALS:
    // The archive has closed after books were moved: the book lists are to be read afresh.
    void BooksChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    struct Side
    {
        QGroupBox* panel;
        QLabel* note;
        QTableView* grid;
        QStandardItemModel* model;
        QString layoutFile;
    };

    void BuildSide(Side& side, const QString& objectName, const QString& caption, const QString& note,
                   const QString& layoutFile);
    void ReadLists();
    void Fill(Side& side, bool archived);
    void MoveFrom(Side& side, bool toArchive);
    void ArrangeSide(Side& side, int x, int width, int height);
    void RestoreLayouts();
    void SaveLayouts();

    TDataStore& m_store;
    const TSession& m_session;
    TIniFile& m_options;
    QString m_section;
    QString m_programFolder;
    Side m_left;
    Side m_right;
    QToolButton* m_speedButton1;
    QLabel* m_bottomNote;
    bool m_changed = false;
};
