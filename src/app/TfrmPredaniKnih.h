#pragma once

#include "app/TUserDeletion.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class TDataStore;

// Asks what happens to each class of a deleted user's books: deleted, or handed over to another user.
class TfrmPredaniKnih : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPredaniKnih(TDataStore& store);

    // Shows the dialog modally for the user about to be deleted; true when the person pressed OK.
    bool Ask(int user);
    // The choice per class after OK.
    TUserDeletion::Choices Choices() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Group
    {
        QRadioButton* smazat;
        QRadioButton* prevest;
        QComboBox* users;
    };

    TDataStore& m_store;
    int m_user = 0;
    bool m_proceed = false;
    Group m_groups[3];
    QComboBox* m_cbCisloUser;
};
