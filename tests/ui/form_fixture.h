#pragma once

#include "ui/app/app_form.h"
#include "support/scripted_prompts.h"
#include "core/document/document_file.h"
#include "support/test_support.h"
#include "core/spelling/spell_checker.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace bw::test {

// A main window over a fresh data folder, shown offscreen.
class FormTest : public testing::Test
{
protected:
    QTemporaryDir data;
    ScriptedPrompts prompts;
    std::unique_ptr<TAppForm> form;
    // The spell checker the window gets; unset means Enchant.
    std::function<std::unique_ptr<SpellChecker>()> makeSpellChecker;

    QString settingsPath() const { return data.filePath(QStringLiteral("settings.ini")); }

    void writeSettings(const QByteArray &ini)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    void startForm(const QStringList &arguments = {})
    {
        prompts.onUnexpected([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
        AppFormEnvironment environment;
        environment.programFolder = data.path();
        environment.dataFolderOverride = data.path();
        environment.arguments = arguments;
        environment.makeSpellChecker = makeSpellChecker;
        form = std::make_unique<TAppForm>(prompts, environment);
        form->show();
        // Let the start-up timers run.
        QTest::qWait(30);
    }

    // Saves an outline as a document in the data folder and starts the window on it.
    void startWithDocument(const Outline &outline)
    {
        const QString path = data.filePath(QStringLiteral("notes.bwn"));
        ASSERT_TRUE(saveDocumentFile(outline, path));
        startForm({path});
    }
};

} // namespace bw::test
