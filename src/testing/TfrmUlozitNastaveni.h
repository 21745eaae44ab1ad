#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class TMessageService;
class TProfileFiles;

// Saving the wizard's criteria as a profile: asks for the profile's name and description.
class TfrmUlozitNastaveni : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUlozitNastaveni(TMessageService& messages, QWidget* parent = nullptr);

    // Opens empty with the focus on the name; true after OK with a name that is allowed and not taken.
    bool Ask(const TProfileFiles& profiles, QString& name, QStringList& description);

private:
    void Accept();

    TMessageService& m_messages;
    const TProfileFiles* m_profiles = nullptr;
    QLineEdit* m_edit1;
    QPlainTextEdit* m_memo1;
};
