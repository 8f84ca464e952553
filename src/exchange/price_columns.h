#pragma once
// The names of the columns of a CSV of prices, in the words that brokers and data sites
// of English, German, French and Spanish use, and what each column is read as.
//
//   columnNamed("Adj Close")   -> PriceColumn::AdjustedClose
//   columnNamed("Schlusskurs") -> PriceColumn::Close     columnNamed("Vol.") -> Volume
//   columnNamed("Change %")    -> PriceColumn::ChangePercent (never the change in price)
//   columnNamed("Comment")     -> PriceColumn::Other
//
// A title is compared in lower case with blanks, dots, dashes, underscores, asterisks and
// quotes left out and accents dropped ("Clôture" is "cloture", "Máximo" "maximo", "Höchst"
// "hochst", "ß" "ss").

#include <string_view>

namespace zorbelix {

enum class PriceColumn {
    // Read into the history line:
    Date,
    High,
    Low,
    Close,
    Volume,
    Change,
    // Known, and left out:
    Open,
    AdjustedClose,
    ChangePercent,
    Other,
};

// The columns read into a history line: Date to Change.
inline constexpr int readColumnCount = 6;

struct ColumnWords {
    PriceColumn column;
    std::string_view english, german, french, spanish;  // comma-separated, as compared
};

// Every name known, by column and language: the one list that columnNamed reads and the
// README shows.
inline constexpr ColumnWords columnWords[] = {
    {PriceColumn::Date, "date, timestamp, datetime, day", "datum, handelstag", "date, jour",
     "fecha"},
    {PriceColumn::High, "high, high price, max", "hoch, hochst, hochstkurs, tageshoch",
     "plus haut, haut, +haut, max", "maximo, max, alto"},
    {PriceColumn::Low, "low, low price, min", "tief, tiefst, tiefstkurs, tagestief",
     "plus bas, bas, +bas, min", "minimo, min, bajo"},
    {PriceColumn::Close, "close, last, price, close/last, closing price, close price",
     "schluss, schlusskurs, letzter, zuletzt, kurs", "cloture, dernier, cours",
     "cierre, ultimo, precio"},
    {PriceColumn::Volume, "volume, vol", "volumen, vol, stucke", "volume, vol", "volumen, vol"},
    {PriceColumn::Change, "change, chg, net change", "veranderung, verand, anderung, +/-",
     "variation, var", "variacion, var"},
    {PriceColumn::Open, "open, open price, opening price", "eroffnung, eroffn, erster",
     "ouverture, ouv", "apertura, abertura"},
    {PriceColumn::AdjustedClose, "adj close, adjusted close, adj close price",
     "bereinigter schluss", "cloture ajustee, cloture aj", "cierre ajustado"},
    {PriceColumn::ChangePercent,
     "change %, % change, chg %, % chg, change percent, change pct, pct change",
     "veranderung %, verand %, +/- %, % veranderung", "variation %, var %, % var",
     "variacion %, var %, % var"},
};

PriceColumn columnNamed(std::string_view title);

// "the date", "the high", ... "the open": what a column is, for the column report.
std::string_view columnMeaning(PriceColumn column);

}  // namespace zorbelix
