// A refresh chain that opens the group editor and builds the worksheet after it closed.
namespace kv {

void EditGroepen(TRefreshContext& ctx, int groep, int option) {
  ctx.windows.HideFloatingWindows();
  BeforeEditGroepen(ctx);
  ctx.windows.ShowGroepEditor(groep, option);
  AfterEditGroepen(ctx);
}

}  // namespace kv
