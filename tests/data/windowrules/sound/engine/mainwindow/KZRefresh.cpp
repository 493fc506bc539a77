// The work the worksheet's listener runs after groups changed builds the worksheet; the click
// that opens the group editor only opens it.
namespace kv {

void AfterEditGroepen(TRefreshContext& ctx) {
  BuildGroepArray(ctx.book);
  RebuildWorksheet(ctx);
  if (ctx.session.AppState == asPlaatsGroepen) ctx.windows.Buttons()[1]->Kind = bkGroep;
  UpdateMainActions(ctx);
}

void OpenGroepen(TButtonCommands& commands, int groep) {
  // Not after the editor: ShowGroepEditor(groep, 0); UpdateMainActions(ctx);
  commands.ShowGroepEditor(groep, 0);
}

}  // namespace kv
