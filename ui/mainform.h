#pragma once

#include "core/boxview.h"
#include "core/ticketbox.h"
#include "front/screenfit.h"
#include "ui/boardpainting.h"
#include "ui/layoutscroll.h"
#include "ui/pictures.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QShortcut;
class GlyphButton;
class TrackBar;
class TPlayerSide;

// The program's one window: the board, the graphs, the statistics and the
// controls that buy tickets from the box.
class TStubwell : public QWidget, public BoxView {
    Q_OBJECT
public:
    explicit TStubwell(QWidget* parent = nullptr);
    ~TStubwell() override;

    void SetDisplay(DisplaySlot slot, std::string_view text) override;
    void ShowNotice(const std::string& text) override;
    void PlotSale() override;
    void PaintBoard() override;

    // Shows the window filling its screen, the layout scaled to fit.
    void ShowFullScreen();
    // The layout's scale and place: 1 at the top-left corner but in full
    // screen.
    const ScreenFit& Fit() const { return fit_; }

    const TicketBox& Box() const { return box_; }
    const TrendGraph* WinnersGraph() const { return winnersGraph_.get(); }
    const TrendGraph* ProfitGraph() const { return profitGraph_.get(); }

    // Opens the player's side at the track bar's count, or brings it forward
    // where it is open already.
    void OpenPlayerSide();
    TPlayerSide* PlayerSide() const;

    // In the language chosen when they are read.
    static QString Caption();
    static QString FarewellText();

    // The board and the graphs are painted, not widgets; screen readers get
    // them as extra children of the window, described as they are now.
    enum class PaintedArea { Board, WinnersGraph, ProfitGraph };
    static constexpr int PaintedAreaCount = 3;
    const QString& Description(PaintedArea area) const { return descriptions_[int(area)]; }

    // A point or area of the layout (of the board, a graph or a control's
    // place) in the window's coordinates: they differ while the window is
    // scrolled, or enlarged in full screen.
    QPoint MapFromLayout(QPoint point) const;
    QRect MapAreaFromLayout(const QRect& area) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDestroy();
    void TrackBar1Change();
    void B_BuyClick();
    void B_ResetClick();
    void B_CloseClick();
    void FullScreenKeyPress();
    void EscapeKeyPress();
    void PlayerSideKeyPress();
    void Image1Click();

    void BuildLayout();
    void EnterFullScreen();
    void PlaceLayout();
    void FitToWindow();
    QPoint LayoutOrigin() const;
    QRect DeviceRect(const QRect& area) const;
    // The board and graphs with their areas in the layout.
    std::array<std::pair<QRect, const QImage*>, PaintedAreaCount> Pictures();
    void StartNewBox();
    void CreateGraphs();
    void ShowPendingDisplays();
    void NameForScreenReaders();
    void DescribePaintedAreas();
    void AnnounceRun(int sold);
    void AnnounceNewBox();

    TicketBox box_;
    BoardPicture board_;
    std::unique_ptr<TrendGraph> winnersGraph_;
    std::unique_ptr<TrendGraph> profitGraph_;
    LayoutScroll scroll_;
    ScreenFit fit_;
    // What the window was before full screen, to be again after.
    Qt::WindowStates stateBeforeFullScreen_;
    QShortcut* escape_ = nullptr;
    // Board, winners graph and profit graph as a fractional scale shows them.
    std::array<ScaledPicture, 3> scaledPictures_;
    // Set while PaintBoard paints what it has just brought up to date.
    bool scaledPicturesCurrent_ = false;
    bool activated_ = false;
    // Set from a close until the window is shown again: a purchase run that
    // outlives its window finishes without raising notices.
    bool closed_ = false;
    // Set while a purchase run or a notice is under way. A click can reach a
    // handler then only from inside a notice's loop (an accessibility action,
    // a program's click); a run or reset started there would sell into, or
    // replace, the box under the run that raised the notice.
    bool busy_ = false;

    std::vector<QLabel*> labels_;
    // Where a statistic's caption ends at the layout's own size, as its
    // English caption does there; 0 for every other label.
    std::vector<int> captionEnds_;
    QLabel* payout_ = nullptr;
    QLabel* logo_ = nullptr;
    QImage payoutPicture_;
    QImage logoPicture_;
    std::array<QLabel*, DisplaySlotCount> displays_{};
    // Texts set during a purchase run reach their labels when the run ends or
    // a notice opens; only the board and graphs are repainted per ticket.
    std::array<std::optional<QString>, DisplaySlotCount> pendingTexts_;
    // Kept with the displays, not per ticket: a run of 100 tickets would
    // otherwise format them 100 times for nobody.
    std::array<QString, PaintedAreaCount> descriptions_;

    QPointer<TPlayerSide> playerSide_;

    TrackBar* TrackBar1 = nullptr;
    GlyphButton* B_Buy = nullptr;
    GlyphButton* B_Reset = nullptr;
    GlyphButton* B_Close = nullptr;
};
