#pragma once

#include "core/playerchances.h"
#include "core/playersale.h"
#include "core/random.h"
#include "core/ticketbox.h"
#include "front/playerchart.h"
#include "front/playerlayout.h"
#include "front/screenfit.h"
#include "ui/layoutscroll.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class TrackBar;
class PlayerChart;

// The player's side: what buying some tickets does for one player, exactly,
// and among the players of boxes sold to the end. A window of its own, owned
// by the main window, which it leaves working.
class TPlayerSide : public QWidget {
    Q_OBJECT
public:
    // Opens at the main track bar's count of tickets, then keeps its own.
    TPlayerSide(QWidget* owner, int tickets);

    // Shown as the main window is: filling the screen, the layout scaled to
    // fit, while the main window does; otherwise at the layout's size.
    void Open(bool fullScreen);

    static QString Caption();

    int Tickets() const;
    const ScreenFit& Fit() const { return fit_; }
    QRect MapAreaFromLayout(const QRect& area) const;

    // The boxes sold so far, if any; whether a sale is still under way.
    const std::optional<PlayerTally>& Tally() const { return tally_; }
    bool Selling() const { return saleTimer_.isActive(); }
    // The next sale's boxes are drawn from this seed on, rather than the
    // clock's, so that a sale can be replayed.
    void SeedSale(std::uint64_t seed) { generator_.Seed(seed); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void TrackBar1Change();
    void B_SellClick();
    void SaleTimerTimer();
    void FormKeyPress(QKeyEvent* event);

    void BuildLayout();
    void NameForScreenReaders();
    void PlaceLayout();
    void FitToWindow();
    QPoint LayoutOrigin() const;
    void ShowChances();
    void ShowSale();
    void PlaceMoneyLabels();
    void EndSale();
    void Announce(const QString& text);

    int tickets_ = 1;
    TicketBox box_;
    RandomGenerator generator_;
    std::optional<PlayerTally> tally_;
    std::int64_t boxesToSell_ = 0;
    QTimer saleTimer_;
    QElapsedTimer saleClock_;

    LayoutScroll scroll_;
    ScreenFit fit_;

    std::vector<QLabel*> labels_;
    QLabel* L_Tickets = nullptr;
    QLabel* L_Exact = nullptr;
    QLabel* L_Simulated = nullptr;
    std::array<QLabel*, FigureRowCount> captions_{};
    std::array<QLabel*, FigureRowCount> exact_{};
    std::array<QLabel*, FigureRowCount> simulated_{};
    QLabel* L_SellerKeeps = nullptr;
    QLabel* L_BoxesSold = nullptr;
    QLabel* L_SellerKept = nullptr;
    // The money at the chart's ticks, as many as the chart has, and the ticks
    // and fit they were placed for.
    std::vector<QLabel*> moneyLabels_;
    std::vector<ChartTick> ticks_;
    ScreenFit ticksFit_{0, 0, 0};
    QWidget* announcement_ = nullptr;
    PlayerChart* Chart1 = nullptr;
    TrackBar* TrackBar1 = nullptr;
    QPushButton* B_Sell = nullptr;
};
