#pragma once

// Fixed vocabularies and small label builders shared by windows, prints and exports, so
// that a stock movement, a currency, a separator, a caption or a registration reads the
// same everywhere: lire and euro, the chart colour cycle, stock movement names, export
// separators, stored font styles, caption prefixes, the backup label of the status bar,
// the prefixes and descriptions of collections and payments and a few more.

#include <QString>

namespace qo {

// --- Lire and euro.
constexpr double LirePerEuro = 1936.27;
double LireDaEuro(double importo);
// Never fails: the divisor is a constant.
double EuroDaLire(double importo);
void TestoLire(QString& testo);  // "Lire"
void TestoEuro(QString& testo);  // "Euro"

// --- Colours as stored colour numbers (red + green * 256 + blue * 65536).
int ColoreRGB(int rosso, int verde, int blu);
// The next of the 24 chart colours. The cycle is kept for the run and advanced before
// each use, so the first call gives entry 1 and entry 0 follows entry 23.
int ColoreSuccessivo();
// Starts the cycle of ColoreSuccessivo again (AzzeraStatoFondamenta calls it); a global added
// to this file gets its start value there too.
void AzzeraStatoTabelleNomi();

// --- Names.
// The kind number, a blank and the kind's name; kinds 0 and 3 name a deferred invoice
// ("Fat.Diff.") when differita is set, a delivery note ("DdT") otherwise; an unknown kind
// gives the number and a blank.
void NomeMovimentoMagazzino(int tipo, bool differita, QString& testo);
void NomeMagazzino(QString& testo);  // "Movimenti"
// Field separator of text exports by code: 1 "," 2 tab 3 ";" 4 ":" 5 blank 6 "$" 7 "#"
// 8 "@" 9 "|" 10 "*"; empty for any other code.
void CarattereSeparatore(int codice, QString& testo);
// Customer group of the sales statistics: "Nuovi" when nuovi is set, else "Abituali".
void NomeTipoCliente(bool nuovi, QString& testo);

// --- Font styles stored as an integer: bit 0 bold, bit 1 italic, bit 2 underline, bit 3
// strike-out.
struct StileFont {
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
  bool barrato = false;
  friend bool operator==(const StileFont&, const StileFont&) = default;
};
int StileFontInIntero(const StileFont& stile);
// 1 to 15 give back their styles; any other value the empty set.
StileFont StileFontDaIntero(int valore);

// --- Captions and labels.
// NomeProdotto + VersioneProdotto + " - Stampa " + testo.
void TitoloStampa(const QString& testo, QString& titolo);
// PrefissoFinestre + caption, unless the caption already contains the prefix anywhere.
void PrefissoCaption(const QString& caption, QString& testo);
// The text without any occurrence of PrefissoFinestre.
void TogliPrefissoCaption(const QString& testo, QString& risultato);
// When the path lies in the folder: "..." followed by the path from the separator after the
// folder on (the folder's last character when it ends with one); otherwise the path. A path
// equal to the folder gives "..." and the folder's last character; an empty folder, or one
// that is only the beginning of another folder's name, leaves the path as it is.
void AbbreviaPercorso(const QString& cartella, const QString& percorso, QString& testo);
// " <Bk" followed by "a" (backup at start), "u" (at exit), "o" (every day) and "#"
// (no confirmation before a backup), each when its setting says so.
void EtichettaBackup(QString& testo);

// --- Collections and payments registered in the cash journal (Pn) and in the
// statements of account (Ec): the prefixes of the settings, "Inc." and "Pag." when blank.
void PrefissoIncassoPn(QString& testo);
void PrefissoPagamentoPn(QString& testo);
void PrefissoIncassoEc(QString& testo);
void PrefissoPagamentoEc(QString& testo);
void PrefissoIncPagPn(bool incasso, QString& testo);
void PrefissoIncPagEc(bool incasso, QString& testo);
// The description of a registration built from the template of the settings
// (OrdineIncPagPn with primaNota, else OrdineIncPagEc; when blank "1 F 2 del 3 4 - 5 6"
// and "1 2 3 4"): each digit 1 to 6 of the template becomes the prefix (1) or the text of
// that number; digits inside the inserted texts stay as they are.
void DescrizioneIncassoPagamento(const QString& testo2, const QString& testo3,
                                 const QString& testo4, QString& testo, bool primaNota,
                                 bool incasso, const QString& testo6, const QString& testo5);

// --- Certified-mail accounts: the name of mail account 2 (EtichettaPec) or 3
// (EtichettaPec2) when it sends by direct SMTP (kind 3) and the name is not blank, else
// "pec" and "pec 2".
void EtichettaPec(QString& testo);
void EtichettaPec2(QString& testo);

// --- Miscellaneous.
// The date of the program file in the system's short date format.
void DataProgramma(QString& testo);
// False for the payment codes 300 and 400, which have no due dates.
bool PagamentoConScadenze(int codicePagamento);
// The marks style of a chart, 0 to 7: percent + 2 * value + 4 * label.
int CodiceEtichetteGrafico(bool percentuale, bool valore, bool etichetta);
// Gives the main window's header gradient the window colours ColoreGradChiaro and
// ColoreGradScuro.
void ColoriFinestreRete();

}  // namespace qo
