#!/usr/bin/env python3
"""Writes the chart templates of the overview windows, the budget dialog, the fund windows and the
consumption and car windows into share/kasvolo/.

Each is the shipped balance-course template (BronSaldoVerl.gof: the chart's default colours,
fonts and grid) with its chart type, sub-type and legend place changed: a line chart over the
periods and its bar alternative for the assets and balances charts, stacked bars with the
legend at the right for the distribution charts, whose up to 100 series need the room, and pies
(one per point) for the distributions the year overview shows as pies. A few templates change
some series further (SERIES below): markers instead of a line, a fitted line.

Run from the repository's root: python3 dev/make_chart_templates.py
"""
import pathlib

SHARE = pathlib.Path(__file__).resolve().parent.parent / "share" / "kasvolo"
HEADER = 15  # the file's header before the 5960-byte settings block
GRAPH_TYPE, GRAPH_SUB_TYPE, LEGEND_LOCATION = 492, 493, 235  # offsets in the settings block
X_AS_DATE = 136  # the X values are dates (1) or numbers (0)
SERIE_LINE_STYLE, SERIE_MARKER = 502 + 4, 1102  # + 6 and + 1 per series: 0 no line; 0 no marker
SERIE_MARKER_SIZE = 2002  # + 1 per series
FILLED_CIRCLE = 9  # a marker shape
FIT_BLOCK = 5960  # after the settings block: the fit type of series s at FIT_BLOCK + s - 1
FIT_LINEAR = 2
XY, LINE, BAR, PIE = 0, 1, 2, 4
STANDARD, STACKED = 0, 1
LEGEND_RIGHT, LEGEND_BOTTOM = 1, 2

TEMPLATES = {
    "vermogen_rekeningen.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "vermogen_rekeningen_bar.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "vermogenoverzicht.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "vermogenoverzicht_bar.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "BoekhoudingSaldos2.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "BoekhoudingSaldos1.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "Verdeling3.gof": (BAR, STACKED, LEGEND_RIGHT),
    "BoekhoudingOverzichtVerdeling.gof": (BAR, STACKED, LEGEND_RIGHT),
    "WijzigBudget.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    # The budget planner: a line or group against its budget over the months, and the status of
    # the income and the expense sources as bars per source.
    "Budgetplanner.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "Budgetstatus.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "Budgetstatus2.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    # The year overview of one source or group: its month balances, the end balances of a
    # group's members, the two distributions as pies and one distribution per month or year.
    "BronOverz.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "GroepOverzicht.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "OverzSaldoVerd.gof": (BAR, STACKED, LEGEND_RIGHT),
    "Verdeling.gof": (PIE, STANDARD, LEGEND_RIGHT),
    "GroepVerdeling.gof": (PIE, STANDARD, LEGEND_RIGHT),
    "Verdeling2.gof": (PIE, STANDARD, LEGEND_RIGHT),
    "GroepVerdeling2.gof": (PIE, STANDARD, LEGEND_RIGHT),
    "GroepVerdeling3.gof": (BAR, STACKED, LEGEND_RIGHT),
    # The balances of several sources, groups or members of one group: the year balances (up to
    # 100 series: a line chart and stacked bars, the legend at the right), the month balances
    # and one item's months per year, each as lines and as bars.
    "Jaarsaldos.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "Jaarsaldos2.gof": (BAR, STACKED, LEGEND_RIGHT),
    "GroepJaarsaldos.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "GroepJaarsaldos2.gof": (BAR, STACKED, LEGEND_RIGHT),
    "GroepBronJaarsaldos.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "GroepBronJaarsaldos2.gof": (BAR, STACKED, LEGEND_RIGHT),
    "Maandsaldos4.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "Maandsaldos3.gof": (BAR, STANDARD, LEGEND_RIGHT),
    "GroepMaandSaldos2.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "GroepMaandSaldos1.gof": (BAR, STANDARD, LEGEND_RIGHT),
    "GroepBronMaandsaldos2.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "GroepBronMaandsaldos1.gof": (BAR, STANDARD, LEGEND_RIGHT),
    "Maandsaldos1.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "Maandsaldos2.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "GroepMaandsaldos3.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "GroepMaandsaldos4.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "GroepBronMaandsaldos3.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "GroepBronMaandsaldos4.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    # The totals windows: a bar per counterparty or source (up to 100, the legend at the right)
    # over the two columns, and the codes' totals as one or three series of bars.
    "relatie_vs_bron.gof": (BAR, STANDARD, LEGEND_RIGHT),
    "SaldoPerCode.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    # The funds: a fund's prices over the dates (the price window, and the comparison's prices
    # and balances), a fund's status over the dates, the comparison's returns as bars over the
    # funds and as lines over the fixed periods, and its distribution as stacked bars.
    "vergelijkBelf.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "BelInfo.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "VergelijkBelfRend.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "VergelijkBelfRend2.gof": (LINE, STANDARD, LEGEND_RIGHT),
    "VergelijkBelfVerdeling.gof": (BAR, STACKED, LEGEND_RIGHT),
    # The consumption window: the year overview's periods and the month overview's months as
    # lines or bars, and the weather page's chart over the dates and over the day of the year
    # (its markers are the page's own choice). The charts of the readings and the costs keep the
    # chart's defaults, whose markers show each reading day (and grey the days a filter hides).
    "glwverbruikperjaar.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "glwverbruikperjaar2.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "glwverbruikpermaand.gof": (LINE, STANDARD, LEGEND_BOTTOM),
    "glwverbruikpermaand2.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "weatherdata.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "weatherdata2.gof": (XY, STANDARD, LEGEND_BOTTOM),
    # The car window: a car's figures over the dates (its consumption with the year's average
    # beside it in the second), its consumption against the mean temperature, the cars' figures
    # compared as bars and their costs as stacked bars, one stack per car.
    "auto_verbruik.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "auto_verbruik2.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "auto_verbruik_vs_temp.gof": (XY, STANDARD, LEGEND_BOTTOM),
    "auto_verbruik_vergelijk.gof": (BAR, STANDARD, LEGEND_BOTTOM),
    "auto_kosten_vergelijk.gof": (BAR, STACKED, LEGEND_RIGHT),
}

# Further changes: the X axis of numbers, and per series (1-based) a line style, a marker and a
# fit.
DOT = {"marker": FILLED_CIRCLE, "size": 7}
SERIES = {
    # Each refuelling a dot on the lines over the dates, so that a dot can stand apart (the rows a
    # filter hides are drawn silver).
    "auto_verbruik.gof": {"series": {1: DOT, 2: DOT}},
    "auto_verbruik2.gof": {"series": {1: DOT, 2: DOT}},
    # Dots only, with the straight line fitted through them.
    "auto_verbruik_vs_temp.gof": {"x_as_date": 0, "series": {1: dict(DOT, line=0, fit=FIT_LINEAR)}},
}


def main():
    base = bytearray((SHARE / "BronSaldoVerl.gof").read_bytes())
    assert len(base) == 8240 and base[1:14] == b"GOF Version 2", "not a template of the current layout"
    for name, (kind, sub, legend) in TEMPLATES.items():
        data = bytearray(base)
        data[HEADER + GRAPH_TYPE] = kind
        data[HEADER + GRAPH_SUB_TYPE] = sub
        data[HEADER + LEGEND_LOCATION] = legend
        more = SERIES.get(name, {})
        if "x_as_date" in more:
            data[HEADER + X_AS_DATE] = more["x_as_date"]
        for serie, change in more.get("series", {}).items():
            if "line" in change:
                data[HEADER + SERIE_LINE_STYLE + 6 * (serie - 1)] = change["line"]
            if "marker" in change:
                data[HEADER + SERIE_MARKER + serie - 1] = change["marker"]
            if "size" in change:
                data[HEADER + SERIE_MARKER_SIZE + serie - 1] = change["size"]
            if "fit" in change:
                data[HEADER + FIT_BLOCK + serie - 1] = change["fit"]
        (SHARE / name).write_bytes(bytes(data))
        print("wrote", name)


if __name__ == "__main__":
    main()
