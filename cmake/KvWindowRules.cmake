# The rules the windows keep (docs/ARCHITECTURE.md, "How a window is launched" and "How the
# commands' state follows the book"), checked on the interface tree:
#   - a window never tells the book's change channel (no Notify... call): an engine routine
#     stores and tells;
#   - no window updates the main window's commands by hand (no UpdateMainActions() call): their
#     listener follows the channel;
#   - no window casts to the main window (TKasvoloMainForm) to reach the run or its folders;
#   - the chart folders (the run's GrafOptFolder and GrafiekenDir) are read only in ui/mainwindow,
#     where the program's form host gives them: a window asks the form host, and no launcher
#     copies them from the run into a window;
#   - a chart window (TGrafForm) is made with all it shows in its setup: no file outside
#     ui/components/chart sets, shows or hides one of its actions (Graf_...) or ribbon groups
#     (GrafiekTypePanel, SeriesPanel, VerdelingPanel) after making it; its own state is private,
#     which the compiler holds;
#   - every window gets what it needs in its constructor (or from the form host): no file that
#     makes one (`TOptiesForm form(...)`, `x = new TMemoForm(...)`, or holds one in a local
#     pointer) sets a field of it afterwards (`form.Page = ...`, `memo->Note.DataFolder = ...`);
#     reading what a window ends with stays free. A window is a class named as windows are
#     (KV_WINDOW_CLASS_PATTERN: T...Form, T...form, T...Dlg, T...Dialog, T...Editor) or one of
#     KV_WINDOWS_MADE_WHOLE, the windows named otherwise; a setup or context struct filled before
#     the window is made (TGrafFormSetup, TOverschrForm2Links) is not a window;
#   - nor is a window a file makes set up between its making and its showing: no setter call on it
#     (`picker.SetRange(...)`, `dlg.setWindowTitle(...)`) and no change through one of its parts
#     (`form.PageControl1->setCurrentIndex(...)`); Qt's placing and freeing of a window (move,
#     setAttribute) stay free, as does the data the opener fills into a chart window's chart
#     control, and the windows shown again and again (KV_WINDOWS_SHOWN_AGAIN) are named apart;
#   - the main window's view never includes the main window (the two halves do not call each
#     other: the main window makes the view, the view knows only what it is given);
#   - in engine/mainwindow no routine that opens an editor (a `Show...Editor(` call-up) builds
#     the worksheet or updates the commands after it (MaakJaarButtons,
#     RebuildWorksheet, UpdateMainActions, the AfterEdit... work): what follows a closed window is
#     the work the worksheet's listener and the commands' listener run after the change;
#   - the main window's two classes (TKasvoloMainForm, TKasvoloMainView) hold at most
#     KV_MAIN_WINDOW_MAX_MEMBERS member functions together: what a window or a command needs goes
#     to its area's launcher or a class of its own.
#
# Used at configure time (kv_check_window_rules) and as a script:
#   cmake -DKV_SRC=<folder holding ui/> -P cmake/KvWindowRules.cmake
set(KV_MAIN_WINDOW_MAX_MEMBERS 70)
# What names a window class. It holds exactly one group: kv_check_fields_set_after_making counts
# on that.
set(KV_WINDOW_CLASS_PATTERN "T[A-Za-z0-9]*([Ff]orm[0-9]*|Dlg[0-9]*|Dialog|Editor)")
# The windows the check holds besides those the pattern names. Every window the pattern names
# or this list holds is made whole by its constructor; the list keeps the windows checked since
# they were made whole one by one, and the windows named otherwise (TWerkblad, TKasvoloMainView,
# TOverlijstZoek).
set(KV_WINDOWS_MADE_WHOLE
    TOptiesForm TExportOSForm TAboutForm TFirstUseForm TOpstartForm TMemoForm TCalcForm TCalcOptiesForm
    TLoadImageForm TThumbNailForm
    TKiesBronnenForm TKiesGrpForm TEditAttachmentForm TSelBronTypeForm TWijzigBronVolgordeForm TMaakVerbForm
    TSelectItemsForm TZoekOmschrForm TPasswordDlg TPasswordDlg1 TOptionsForm TColorDialogForm TPrintOptionsForm
    TKasvoloMainForm TKasvoloMainView TWerkblad
    TEditBronForm TChangeImpLabelsForm TEditRelForm TKZOverlijstForm TSelectDateForm TEdBedragForm TChangeRelForm
    TChangeCodeForm TSearchAndReplaceForm TOverlijstZoek TZoekOverForm TMaakSelForm TOverschrForm2
    TChangeRelGroupForm TRelForm TBezForm TDigiDocForm TImportRelatiesForm TBHOverzichtenForm TOverzichtsform
    TMaandsaldosform TRelTotalsForm TCodeTotalsForm TReportForm TRepGraphOptionsForm TInsertListsForm TExportDBForm)
# The windows made once and shown again and again, each time with what has changed since, which
# a constructor cannot give: `file|window` as the file names the window. The grid's filter dialog
# is shown again after "Alle waarden laden" or a change of the data type, refilled from the
# grid's model in between; the date calculator lives as long as the run and takes the dates it is
# opened with at every opening.
set(KV_WINDOWS_SHOWN_AGAIN
    "ui/components/grid/TKVGridFilterDialog.cpp|dialog"
    "ui/tools/calendar/TDateDeltasForm.cpp|theDateDeltasForm")

# Leaves in the variable `var` the code alone: line comments dropped, string literals emptied,
# so that neither can hold what a rule looks for.
macro(kv_code_only var)
  string(REGEX REPLACE "//[^\n]*" "" ${var} "${${var}}")
  string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" ${var} "${${var}}")
endmacro()

# Appends to the caller's list `out` one offence per window that file `f` (its code `text`, with
# statement ends as line ends) makes itself (`TCalForm picker(`, `dlg = new TKVDGForm(`,
# `std::make_unique<TMemoForm>(`) and then sets up before showing it: by a setter
# (`picker.SetRange(`) or through one of its parts (`dlg.Edit1->setText(`). What is checked runs
# from the making to the window's showing (exec, show, open), to another making under the same
# name, or to the end of the function, whichever comes first. Qt's handling of a window as a
# whole (where it stands, when it is freed: move, setAttribute, ...) is no setting up, and the
# chart window's chart control (GrafitBox1) is filled with its data by the opener.
function(kv_check_set_up_after_making f text classes out)
  set(found ${${out}})
  set(name "[A-Za-z_][A-Za-z0-9_]*")
  set(wholeWindow "setAttribute|setWindowFlags?|setWindowModality|setParent|setGeometry|setObjectName")
  set(mutators "Show[A-Z][A-Za-z0-9_]*|[Ss]et[A-Z][A-Za-z0-9_]*|hide|show|clear|[Aa]dd[A-Za-z0-9_]*|[Ii]nsert[A-Za-z0-9_]*|Fill[A-Za-z0-9_]*|Init[A-Za-z0-9_]*|Select[A-Za-z0-9_]*")
  set(making "(^|[^A-Za-z0-9_:*&<])((${classes})[ \t]+${name}[ \t]*[({\n]|${name}[ \t]*=[ \t]*(new[ \t]+|std::make_unique<)(kv::)?(${classes})[ \t>]*[({])")
  set(rest "${text}")
  while(rest MATCHES "${making}")
    set(m "${CMAKE_MATCH_2}")
    string(FIND "${rest}" "${m}" at)
    string(LENGTH "${m}" len)
    math(EXPR after "${at} + ${len}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    if(m MATCHES "^(${name})[ \t]*=")
      set(var "${CMAKE_MATCH_1}")
    else()
      string(REGEX REPLACE "^(${classes})[ \t]+(${name}).*$" "\\3" var "${m}")
    endif()
    list(FIND KV_WINDOWS_SHOWN_AGAIN "${f}|${var}" shownAgain)
    if(NOT shownAgain EQUAL -1)
      continue()
    endif()
    # The part of the function between the making and the showing.
    set(span "${rest}")
    string(FIND "${span}" "\n}" stop)
    if(NOT stop EQUAL -1)
      string(SUBSTRING "${span}" 0 ${stop} span)
    endif()
    foreach(end "(^|[^A-Za-z0-9_.>])${var}[ \t]*(\\.|->)[ \t]*(exec|show|open|ShowModal)[ \t]*\\("
                "[A-Za-z0-9_>:][*&]?[ \t]+[*&]?${var}[ \t]*[({=\n]")
      if(span MATCHES "${end}")
        string(FIND "${span}" "${CMAKE_MATCH_0}" stop)
        string(SUBSTRING "${span}" 0 ${stop} span)
      endif()
    endforeach()
    # On the window `var->SetRange(`, `var.ShowFileLine(`, `var.Start(`; on a part
    # `var.Edit1->setText(`, `var->PageControl1->setCurrentIndex(`, `var.KVBronTree1->FillTree(`.
    string(REGEX MATCHALL
           "(^|[^A-Za-z0-9_.>])${var}[ \t]*(\\.|->)[ \t]*(${name}[ \t]*(\\.|->)[ \t]*(${mutators})|([Ss]et|Show|Start)[A-Za-z0-9_]*)[ \t]*\\("
           calls "${span}")
    foreach(call ${calls})
      string(REGEX REPLACE "^.*${var}[ \t]*(\\.|->)[ \t]*([^(]*[^( \t])[ \t]*\\($" "\\2" call "${call}")
      if(call MATCHES "^(${name})[ \t]*(\\.|->)")
        if(NOT CMAKE_MATCH_1 STREQUAL "GrafitBox1")
          list(APPEND found "${f} sets up the window ${var} it made through its part ${CMAKE_MATCH_1}: the window takes it in its constructor")
        endif()
      elseif(NOT call MATCHES "^(${wholeWindow}|Show|ShowModal|ShowFloating)$")
        list(APPEND found "${f} sets up the window ${var} it made by a setter (${call}): the window takes it in its constructor")
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Appends to the caller's list `out` one offence per field that file `f` (its text `text`) sets
# on a window it made or holds.
function(kv_check_fields_set_after_making f text out)
  set(found ${${out}})
  kv_code_only(text)
  # Statement ends become line ends: the matches below are CMake list items.
  string(REPLACE ";" "\n" text "${text}")
  list(JOIN KV_WINDOWS_MADE_WHOLE "|" listed)
  set(classes "${KV_WINDOW_CLASS_PATTERN}|${listed}")
  set(name "[A-Za-z_][A-Za-z0-9_]*")
  # `TOptiesForm form(`, `TMemoForm* memo =`, `TLoadImageForm viewer;`
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_:])(${classes})[ \t]*[*&]?[ \t]*${name}[ \t]*[({=,)\n]" made "${text}")
  # `memo = new TMemoForm(`
  string(REGEX MATCHALL "${name}[ \t]*=[ \t]*new[ \t]+(${classes})[ \t]*[({]" madeByNew "${text}")
  set(windows "")
  foreach(m ${made})
    string(REGEX REPLACE "^.*(${classes})[ \t]*[*&]?[ \t]*(${name})[ \t]*[({=,)\n]$" "\\3" var "${m}")
    list(APPEND windows ${var})
  endforeach()
  foreach(m ${madeByNew})
    string(REGEX REPLACE "^(${name})[ \t]*=.*$" "\\1" var "${m}")
    list(APPEND windows ${var})
  endforeach()
  list(REMOVE_DUPLICATES windows)
  kv_check_set_up_after_making(${f} "${text}" "${classes}" found)
  foreach(var ${windows})
    # `var.Field = `, `var->Field.Sub = `; not `==`.
    if(text MATCHES "(^|[^A-Za-z0-9_.>])${var}[ \t]*(\\.|->)[ \t]*${name}([ \t]*(\\.|->)[ \t]*${name})*[ \t]*=[^=]")
      list(APPEND found "${f} sets a field of the window ${var} it made or holds: the window takes it in its constructor")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The number of member functions the class `cls` declares in header `file` (nested classes and
# inline bodies aside); -1 when the file holds no such class.
function(kv_count_member_functions file cls out)
  file(READ "${file}" text)
  kv_code_only(text)
  string(FIND "${text}" "class ${cls} " at)
  if(at EQUAL -1)
    set(${out} -1 PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "{" open)
  math(EXPR open "${open} + 1")
  string(SUBSTRING "${text}" ${open} -1 body)
  # Inner braces (inline bodies, nested classes, brace initialisers) fold into statement ends
  # from the innermost out, until the class's own closing brace is the first one.
  while(NOT body MATCHES "^[^{}]*}")
    string(REGEX REPLACE "{[^{}]*}" ";" body "${body}")
  endwhile()
  string(REGEX MATCH "^[^}]*" body "${body}")
  # Template arguments hold no declarations of their own (std::function<void(int)>).
  while(body MATCHES "<[^<>]*>")
    string(REGEX REPLACE "<[^<>]*>" "" body "${body}")
  endwhile()
  string(REGEX REPLACE "(public|protected|private)[ \t\n]*:[ \t\n]" " " body "${body}")
  string(REPLACE "\n" " " body "${body}")
  string(REPLACE ";" "\n" body "${body}")
  string(REGEX MATCHALL "[^\n]+" statements "${body}")
  set(count 0)
  foreach(s ${statements})
    string(STRIP "${s}" s)
    if(s MATCHES "^(class|struct|friend|using|enum|typedef) ")
      continue()
    endif()
    if(s MATCHES "^[^=(]*[~A-Za-z_][A-Za-z0-9_]*[ \t]*\\(")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# Appends to the caller's list `out` one offence per routine of the engine's main window file `f`
# (its text `text`) that opens an editor and builds the worksheet or updates the commands.
function(kv_check_engine_launcher_tails f text out)
  set(found ${${out}})
  kv_code_only(text)
  # Each routine starts on a line of its own at the left edge; the pieces between those lines
  # become the list's items (brackets and statement ends made harmless for the list first).
  string(REPLACE ";" "," text "${text}")
  string(REGEX REPLACE "[][]" "(" text "${text}")
  string(REGEX REPLACE "\n([A-Za-z_~])" ";\\1" text "${text}")
  foreach(routine IN LISTS text)
    if(routine MATCHES "(\\.|->)[ \t\n]*Show[A-Za-z0-9_]*Editor[ \t]*\\("
       AND routine MATCHES "(^|[^A-Za-z0-9_])(MaakJaarButtons|RebuildWorksheet|UpdateMainActions|AfterEdit[A-Za-z0-9_]*)[ \t]*\\(")
      string(REGEX MATCH "^[^(]*" head "${routine}")
      string(REGEX REPLACE "^.*[^A-Za-z0-9_:~]" "" head "${head}")
      list(APPEND found "${f} builds the worksheet or updates the commands after an editor in ${head}: the listeners follow the channel")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Fails with every offence listed when a file of `src`/ui (or of `src`/engine/mainwindow) breaks
# one of the rules above, or when the main window's two headers are not there to be counted.
function(kv_check_window_rules src)
  get_filename_component(src "${src}" ABSOLUTE)
  set(errors "")
  file(GLOB_RECURSE files RELATIVE ${src} ${src}/ui/*.h ${src}/ui/*.cpp)
  if(NOT files)
    list(APPEND errors "${src} holds no source files under ui/")
  endif()
  foreach(f ${files})
    # Only the lines that may break a rule are read.
    file(STRINGS ${src}/${f} lines
         REGEX "Notify|UpdateMainActions|_cast|TKasvoloMain|GrafOptFolder|GrafiekenDir|Graf_|Panel")
    string(FIND "${f}" "ui/mainwindow/" inMainWindow)
    string(FIND "${f}" "ui/components/chart/" inChart)
    set(definesView FALSE)
    set(includesForm FALSE)
    foreach(line ${lines})
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "(^|[^A-Za-z0-9_])Notify[A-Z][A-Za-z0-9_]*[ \t]*\\(")
        list(APPEND errors "${f} tells the book's change channel: an engine routine stores and tells")
      endif()
      if(code MATCHES "(\\.|->|^[ \t]*|[;{][ \t]*)UpdateMainActions[ \t]*\\([ \t]*\\)[ \t]*;")
        list(APPEND errors "${f} updates the main window's commands by hand: their listener follows the channel")
      endif()
      if(code MATCHES "(qobject_cast|dynamic_cast|static_cast|reinterpret_cast)[ \t]*<[ \t]*(kv::)?TKasvoloMainForm")
        list(APPEND errors "${f} casts to the main window: the form host and the launcher give what a window needs")
      endif()
      if(NOT inMainWindow EQUAL 0 AND code MATCHES "(^|[^A-Za-z0-9_])(GrafOptFolder|GrafiekenDir)([^A-Za-z0-9_]|$)")
        list(APPEND errors "${f} reads the chart folders of the run: a window takes them from the form host")
      endif()
      if(NOT inChart EQUAL 0 AND code MATCHES
         "(^|[^A-Za-z0-9_])(Graf_[A-Za-z0-9_]+(\\[[^]]*\\])?|GrafiekTypePanel|SeriesPanel|VerdelingPanel)[ \t]*->[ \t]*(set[A-Z][A-Za-z]*|show|hide)[ \t]*\\(")
        list(APPEND errors "${f} sets a chart window's switches after making it: they go in its TGrafFormSetup")
      endif()
      if(code MATCHES "TKasvoloMainView::")
        set(definesView TRUE)
      endif()
      if(code MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]ui/mainwindow/TKasvoloMainForm\\.h[\">]")
        set(includesForm TRUE)
      endif()
    endforeach()
    list(JOIN KV_WINDOWS_MADE_WHOLE "|" madeWhole)
    set(madeWhole "${KV_WINDOW_CLASS_PATTERN}|${madeWhole}")
    file(STRINGS ${src}/${f} makes REGEX "(^|[^A-Za-z0-9_])(${madeWhole})[^A-Za-z0-9_]")
    if(makes)
      file(READ ${src}/${f} text)
      kv_check_fields_set_after_making(${f} "${text}" errors)
    endif()
    get_filename_component(name ${f} NAME)
    if(includesForm AND (definesView OR name STREQUAL "TKasvoloMainView.h"))
      list(APPEND errors "${f}: the main window's view includes the main window")
    endif()
  endforeach()

  file(GLOB engineMain RELATIVE ${src} ${src}/engine/mainwindow/*.h ${src}/engine/mainwindow/*.cpp)
  foreach(f ${engineMain})
    file(READ ${src}/${f} text)
    kv_check_engine_launcher_tails(${f} "${text}" errors)
  endforeach()

  set(total 0)
  foreach(pair "TKasvoloMainForm.h;TKasvoloMainForm" "TKasvoloMainView.h;TKasvoloMainView")
    list(GET pair 0 header)
    list(GET pair 1 cls)
    set(path ${src}/ui/mainwindow/${header})
    set(count -1)
    if(EXISTS ${path})
      kv_count_member_functions(${path} ${cls} count)
    endif()
    if(count EQUAL -1)
      list(APPEND errors "ui/mainwindow/${header} holds no class ${cls} to count")
    else()
      math(EXPR total "${total} + ${count}")
    endif()
  endforeach()
  if(total GREATER KV_MAIN_WINDOW_MAX_MEMBERS)
    list(APPEND errors
         "the main window's two classes hold ${total} member functions, more than ${KV_MAIN_WINDOW_MAX_MEMBERS}")
  endif()

  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Window rules check failed:\n  ${text}")
  endif()
  set(KV_MAIN_WINDOW_MEMBERS ${total} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED KV_SRC)
  kv_check_window_rules(${KV_SRC})
  message(STATUS "Window rules check passed: ${KV_SRC} (main window: ${KV_MAIN_WINDOW_MEMBERS} member functions)")
endif()
