// The view of the main window past the limit.
#pragma once

// The count of 35 is the thirty-four parts plus Index, which counts although its body stands in
// the class. Draw belongs to the nested class; adding it here would give 36.
class TKasvoloMainView : public QWidget {
public:
  // The map comes by const reference, so a call copies no names and a part cannot change them
  // through it. The parts have the same signature and differ only in their number.
  void Part0(int x, const std::map<int, std::string>& names);
  void Part1(int x, const std::map<int, std::string>& names);
  void Part2(int x, const std::map<int, std::string>& names);
  void Part3(int x, const std::map<int, std::string>& names);
  void Part4(int x, const std::map<int, std::string>& names);
  void Part5(int x, const std::map<int, std::string>& names);
  void Part6(int x, const std::map<int, std::string>& names);
  void Part7(int x, const std::map<int, std::string>& names);
  void Part8(int x, const std::map<int, std::string>& names);
  void Part9(int x, const std::map<int, std::string>& names);
  void Part10(int x, const std::map<int, std::string>& names);
  void Part11(int x, const std::map<int, std::string>& names);
  void Part12(int x, const std::map<int, std::string>& names);
  void Part13(int x, const std::map<int, std::string>& names);
  void Part14(int x, const std::map<int, std::string>& names);
  void Part15(int x, const std::map<int, std::string>& names);
  void Part16(int x, const std::map<int, std::string>& names);
  void Part17(int x, const std::map<int, std::string>& names);
  void Part18(int x, const std::map<int, std::string>& names);
  void Part19(int x, const std::map<int, std::string>& names);
  void Part20(int x, const std::map<int, std::string>& names);
  void Part21(int x, const std::map<int, std::string>& names);
  void Part22(int x, const std::map<int, std::string>& names);
  void Part23(int x, const std::map<int, std::string>& names);
  void Part24(int x, const std::map<int, std::string>& names);
  void Part25(int x, const std::map<int, std::string>& names);
  void Part26(int x, const std::map<int, std::string>& names);
  void Part27(int x, const std::map<int, std::string>& names);
  void Part28(int x, const std::map<int, std::string>& names);
  void Part29(int x, const std::map<int, std::string>& names);
  void Part30(int x, const std::map<int, std::string>& names);
  void Part31(int x, const std::map<int, std::string>& names);
  void Part32(int x, const std::map<int, std::string>& names);
  void Part33(int x, const std::map<int, std::string>& names);

private:
  // Being private, it cannot be named by code outside the view, and final keeps others from
  // deriving from it. Nesting gives an object of it no link to the view around it: to reach index_
  // it would have to be handed a view.
  class TCallUps final : public TRefreshWindows {
  public:
    void Draw() override;
  };
  int Index() const { return index_; }
  int index_ = 0;
};
