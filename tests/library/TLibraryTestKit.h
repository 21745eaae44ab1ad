#pragma once

#include "TGuiTestApp.h"
#include "data/TDataStore.h"
#include "library/TfrmHlavni.h"
#include "platform/TNavigation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include <functional>

// Helpers shared by the tests of the main window and its editors.
namespace LibraryTestKit {

// Signs the user in to editing and returns the main window.
inline TfrmHlavni* SignInEditing(TGuiTestApp& t, const QString& name, const QString& password = {})
{
    t.SignIn(name, password, "sbEditace");
    return t.App().frmHlavni();
}

// Runs open, which opens a modal dialog, and action on the dialog while it is open; the dialog is cancelled
// afterwards if the action left it open. False when no dialog opened.
inline bool WithDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& action)
{
    bool ran = false;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        ran = true;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog)
            action(dialog);
        if (modal->isVisible())
            modal->close();
    });
    open();
    return ran;
}

inline bool WithDialog(QAbstractButton* opener, const std::function<void(QDialog*)>& action)
{
    return WithDialog([opener] { opener->click(); }, action);
}

inline int Count(TDataStore& store, const QString& sql, const QVariantList& values = {})
{
    return store.Scalar(sql, values).toInt();
}

// Clears the reload marks, so that a test sees which action sets them again.
inline void ClearReloadMarks(TGuiTestApp& t)
{
    TNavigation& navigation = t.App().Navigation();
    navigation.TakeMark(TReload::TestSettingsBooks);
    navigation.TakeMark(TReload::SmartSettingsBooks);
}

inline QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace LibraryTestKit
