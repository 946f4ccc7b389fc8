/*
 * Swaps the application's translator for Qt's own texts, removing the earlier one before loading
 * the next; the named child of the application is the only state kept between calls.
 */
#include "mainwindow/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavex::mainwindow {

namespace {

// The one translator of Qt's texts, a child of the application, found again by its name.
constexpr const char* kTranslatorName = "QtOwnTexts";

}  // namespace

bool UseQtTranslations(const std::string& languageCode) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    // Runs before the language is looked at, so a failed load below also leaves the previous
    // language removed.
    for (QTranslator* previous : application->findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                                         Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // Normalised for the file name: " DE" loads qtbase_de. An empty code is treated like English.
    const QString language = QString::fromStdString(languageCode).trimmed().toLower();
    if (language.isEmpty() || language == QLatin1String("en")) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace tavex::mainwindow
