// A view that keeps the rules: three member functions; its nested class's are its own.
#pragma once

class TKasvoloMainView : public QWidget {
public:
  int Count() const { return count_; }
  std::vector<std::pair<int, int>> Pairs(bool all) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class TCallUps final : public TRefreshWindows {
  public:
    explicit TCallUps(TKasvoloMainView& view) : view_(view) {}
    void Draw() override { view_.Count(); }
    void Hide() override;

  private:
    TKasvoloMainView& view_;
  };
  int count_ = 0;
  TCallUps callUps_{*this};
  TListener listener_{[this]() { Follow(count_); }};
};
