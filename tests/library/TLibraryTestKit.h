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

// One way of driving a modal dialog for every test (tests/support).
using ::WithDialog;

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
