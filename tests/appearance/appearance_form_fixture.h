#pragma once

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "support/scripted_prompts.h"
#include "support/scripted_spell_checker.h"
#include "support/test_support.h"
#include "ui/app/app_form.h"
#include "ui/app/settings_menu.h"
#include "ui/appearance/app_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace bw::test {

// A main window over a fresh data folder, shown offscreen, with the desktop's dark
// preference and the restart scripted. The look of the whole application is put back
// after each test, since the dark look changes it for the process.
class AppearanceFormTest : public testing::Test
{
protected:
    QTemporaryDir data;
    ScriptedPrompts prompts;
    std::unique_ptr<TAppForm> form;
    bool desktopDark = false;
    int desktopQuestions = 0;
    int restarts = 0;

    void SetUp() override
    {
        originalStyle = QApplication::style()->name();
        originalPalette = QApplication::palette();
        prompts.onUnexpected([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
    }

    void TearDown() override
    {
        form.reset();
        QApplication::setStyle(QStyleFactory::create(originalStyle));
        QApplication::setPalette(originalPalette);
    }

    QString settingsPath() const { return data.filePath(QStringLiteral("settings.ini")); }

    void writeSettings(const QByteArray &keys)
    {
        ASSERT_TRUE(writeFileBytes(settingsPath(), "[Settings]\r\n" + keys));
    }

    // The value as the file on disk holds it now; empty when the key or the file is missing.
    QString stored(const SettingKey &key) const
    {
        const SettingsStore onDisk = SettingsStore::open(settingsPath());
        return hasKey(onDisk, key) ? readText(onDisk, key) : QString();
    }
    bool storedHas(const SettingKey &key) const
    {
        return hasKey(SettingsStore::open(settingsPath()), key);
    }

    AppFormEnvironment environment()
    {
        AppFormEnvironment env;
        env.programFolder = data.path();
        env.dataFolderOverride = data.path();
        env.isDesktopDark = [this] {
            ++desktopQuestions;
            return desktopDark;
        };
        // No spell checker: with one, showing the first entry stores its dictionary,
        // and these tests check that placement and themes write nothing by themselves.
        env.makeSpellChecker = [] { return std::make_unique<ScriptedSpellChecker>(); };
        return env;
    }

    // As the program starts: the theme is decided and applied before the window exists.
    void startForm()
    {
        AppFormEnvironment env = environment();
        env.startupTheme = applyStartupTheme(env, env.isDesktopDark);
        form = std::make_unique<TAppForm>(prompts, env);
        form->settingsMenu->restartApplication = [this] { ++restarts; };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->PlacementSavingEnabled; }));
    }

    bool checked(const char *name) const
    {
        return form->action(QString::fromLatin1(name))->isChecked();
    }

private:
    QString originalStyle;
    QPalette originalPalette;
};

} // namespace bw::test
