// The statistics use the decimal separator of the default locale as it is at
// each purchase, whatever its length in UTF-8.
//
// Qt 6.4 has no locale whose decimal point is empty (of its 624 locales, 340
// use ".", 248 "," and 36 the Arabic "\u066B"), so the window's fallback to
// "." for an empty one cannot be reached from here; the C locale is the
// nearest case that can.

#include "core/random.h"
#include "ui/mainform.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// Picked so that the first ticket drawn is a loser.
constexpr std::uint64_t LosingFirstTicketSeed = 7;

// The displays after one losing ticket, with "." for the separator.
constexpr std::pair<const char*, const char*> OneLoserTexts[] = {
    {"L_Box", "400"}, {"L_Sold", "1"}, {"L_Remaining", "399"},
    {"L_Sold_Percent", "00.25%"}, {"L_Remaining_Percent", "99.75%"},
    {"L_Income", "$1"}, {"L_Prizes", "$0"}, {"L_Prizes_Percent", "00.00%"},
    {"L_Profit", "$1"}, {"L_Profit_Percent", "100.00%"},
    {"L_Win_Box", "86"}, {"L_Winners", "0"}, {"L_Win_Remaining", "86"},
    {"L_Winners_Percent", "00.00%"}, {"L_WinRem_Percent", "21.55%"},
    {"L_Odds", " 1 in 4.64"}, {"L_Odds_Percent", "21.55%"},
};

QString LabelText(const TStubwell& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

void Buy(TStubwell& window)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("B_Buy")), Qt::LeftButton);
}

} // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
    }

    void oneTicketShowsTheLocaleSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("English (US)") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral(".");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral(",");
        QTest::newRow("Arabic (Egypt)") << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("\u066B");
        QTest::newRow("Arabic (Saudi Arabia)") << QLocale(QLocale::Arabic, QLocale::SaudiArabia)
                                               << QStringLiteral("\u066B");
        // Arabic as written in Morocco uses Latin digits and the comma.
        QTest::newRow("Arabic (Morocco)") << QLocale(QLocale::Arabic, QLocale::Morocco) << QStringLiteral(",");
        QTest::newRow("C") << QLocale::c() << QStringLiteral(".");
    }

    void oneTicketShowsTheLocaleSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        // The separator the locale data gives, checked rather than assumed.
        QCOMPARE(locale.decimalPoint(), separator);

        TStubwell window;
        window.show();
        QLocale::setDefault(locale);
        SeedRandomWith(LosingFirstTicketSeed);
        Buy(window);
        QCOMPARE(window.Box().TicketsRemaining, 399);
        QVERIFY2(window.Box().WinnersSold == 0, "the seed must draw a losing first ticket");

        for (const auto& [name, english] : OneLoserTexts)
            QCOMPARE(LabelText(window, name), QString::fromLatin1(english).replace(QLatin1Char('.'), separator));
    }

    void separatorIsReadAtEachPurchase()
    {
        TStubwell window;
        window.show();
        SeedRandomWith(LosingFirstTicketSeed);
        const std::pair<QLocale, const char*> purchases[] = {
            {QLocale(QLocale::English, QLocale::UnitedStates), "00.25%"},
            {QLocale(QLocale::German, QLocale::Germany), "00,50%"},
            {QLocale(QLocale::Arabic, QLocale::Egypt), "00\u066B75%"},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "01.00%"},
        };
        for (const auto& [locale, soldPercent] : purchases) {
            QLocale::setDefault(locale);
            Buy(window);
            QCOMPARE(LabelText(window, "L_Sold_Percent"), QString::fromUtf8(soldPercent));
        }
    }
};

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
