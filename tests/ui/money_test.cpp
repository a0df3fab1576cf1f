// Amounts in the window as each language writes them: a seeded box whose
// first ticket wins, so that the outcome names a prize and the profit is
// negative, shows every amount display, the outcome line, the poster and
// what screen readers get in the language's form, the shown text and the
// accessible one alike.

#include "core/catalogue.h"
#include "core/random.h"
#include "ui/mainform.h"
#include "ui/picturetexts.h"
#include "ui/pictures.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Picked so that the first ticket drawn wins $5.
constexpr std::uint64_t FiveDollarFirstTicketSeed = 27;

// A missing label gives a marker with its name, so the failed comparison says which label was not
// found.
QString Label(const TStubwell& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Asks Qt's accessibility interface, the way a screen reader does. A missing label or interface
// gives an empty string, which matches none of the expected texts and so fails the comparison.
QString AccessibleName(const TStubwell& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    QAccessibleInterface* iface = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Returns a pointer into the PictureTexts table, or null when no entry has that element name; the
// caller must check it before use.
const PictureText* Amount(std::string_view element)
{
    for (const PictureText& text : PictureTexts)
        if (text.element == element)
            return &text;
    return nullptr;
}

// A QRect made from two points includes both corners: left 10 and right 19 give a width of 10, not
// 9.
QRect RoomOf(const PictureText& text)
{
    return QRect(QPoint(text.left, text.top), QPoint(text.right, text.bottom));
}

} // namespace

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    // Runs after each data row, a failed one too. The language is global, and the next row draws
    // its English poster before it sets its own language.
    void cleanup()
    {
        SetLanguage("en");
    }

    // One ticket is sold for $1 and wins $5, so the income is 1, the prizes 5 and the profit 1 - 5
    // = -4.
    void aWinningFirstTicket_data()
    {
        // The expected strings hold a no-break space, so an ordinary space in the window's text
        // fails the comparison.
        const QString nbsp = QStringLiteral("\u00A0");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("texts"); // outcome, income, prizes, profit
        QTest::addColumn<QString>("posterPrize"); // the top prize as read aloud
        // French also puts a no-break space before the colon of the poster line; the German row
        // has none there.
        QTest::newRow("fr") << QStringLiteral("fr")
                            << QStringList{QStringLiteral("Vous avez gagn\u00E9 5") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("1") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("5") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("-4") + nbsp + QStringLiteral("$")}
                            << QStringLiteral("100\u00A0$\u00A0: 1 billet");
        QTest::newRow("de") << QStringLiteral("de")
                            << QStringList{QStringLiteral("Gewonnen: 5") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("1") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("5") + nbsp + QStringLiteral("$"),
                                           QStringLiteral("-4") + nbsp + QStringLiteral("$")}
                            << QStringLiteral("100\u00A0$: 1 Los");
        // With the sign in front, the minus follows it: a loss of 4 reads $-4.
        QTest::newRow("es") << QStringLiteral("es")
                            << QStringList{QStringLiteral("Ganaste $5"), QStringLiteral("$1"), QStringLiteral("$5"),
                                           QStringLiteral("$-4")}
                            << QStringLiteral("$100: 1 boleto");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{QStringLiteral("You won $5"), QStringLiteral("$1"), QStringLiteral("$5"),
                                           QStringLiteral("$-4")}
                            << QStringLiteral("$100: 1 ticket");
    }

    void aWinningFirstTicket()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, texts);
        QFETCH(QString, posterPrize);
        // Must come before SetLanguage, because WordedPicture draws in the language set at the
        // time.
        const QImage englishPoster = WordedPicture("payout");
        SetLanguage(code.toStdString());
        TStubwell window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SeedRandomWith(FiveDollarFirstTicketSeed);
        // The track bar is left at its opening position of 1, so this click buys a single ticket.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("B_Buy")), Qt::LeftButton);
        // Stops here if the seed no longer draws a $5 winner first, before the texts fail with
        // less telling messages.
        QVERIFY2(window.Box().PrizesPaid == 5, "the seed must draw a $5 winner first");

        // In the order of the "texts" column: outcome, income, prizes, profit.
        const char* const names[] = {"Label2", "L_Income", "L_Prizes", "L_Profit"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Label(window, names[i]), texts[i]);
            QCOMPARE(AccessibleName(window, names[i]), texts[i]);
        }

        auto* poster = window.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(poster);
        // The poster's words are read from the accessible description, not from the name as for
        // the amounts above.
        const QString description = QAccessible::queryAccessibleInterface(poster)->text(QAccessible::Description);
        QVERIFY2(description.contains(posterPrize), qPrintable(description));
        // The poster shown is the language's, its total written as the
        // language writes amounts: the English one wherever the form is the
        // English one.
        const QImage shown = poster->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // WordedPicture now draws in the row's language. Both sides are converted because QImage
        // counts images of different formats as unequal.
        QCOMPARE(shown, WordedPicture("payout").convertToFormat(QImage::Format_RGB32));
        const PictureText* total = Amount("paid-total");
        QVERIFY(total);
        const QRect room = RoomOf(*total);
        // True when the language writes the total as English does, false for the form with the
        // sign behind the number.
        const bool sameForm = QString::fromStdString(Translated(*total)) == QStringLiteral("$360");
        // Checks both ways: the same form must give the same pixels in the total's room, another
        // form must give different ones.
        QCOMPARE(shown.copy(room) == englishPoster.convertToFormat(QImage::Format_RGB32).copy(room), sameForm);
        // Pins the other form exactly; the pixel check alone would accept any text that differs
        // from the English.
        QCOMPARE(QString::fromStdString(Translated(*total)),
                 sameForm ? QStringLiteral("$360") : QStringLiteral("360\u00A0$"));
    }
};

QTEST_MAIN(MoneyTest)
#include "money_test.moc"
