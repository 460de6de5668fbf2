/*
 * Turns codes, flags and settings into the short texts, numbers and colours used by windows,
 * prints and exports. The text builders replace whatever the caller's QString held, and those that
 * depend on settings read the globals at each call, so a changed setting shows at the next call.
 * The one piece of state kept here is the position in the chart colour cycle, which
 * ColoreSuccessivo advances and AzzeraStatoTabelleNomi rewinds. ColoriFinestreRete stands apart:
 * it repaints a live widget, so it has an effect only once the main window exists.
 */
#include "foundation/text/name_tables.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/message_windows_look.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>

#include <array>

namespace qo {

namespace {

// The chart colours as red, green, blue.
constexpr std::array<std::array<int, 3>, 24> kColoriGrafico{{
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},   {128, 128, 255},
    {255, 0, 255}, {0, 255, 255}, {128, 255, 128}, {255, 255, 128}, {0, 0, 128},
    {0, 128, 0},   {128, 0, 0},   {255, 128, 255}, {128, 128, 0},   {128, 255, 255},
    {128, 0, 128}, {0, 128, 128}, {255, 128, 128}, {255, 128, 0},   {128, 0, 255},
    {0, 255, 128}, {128, 255, 0}, {255, 0, 128},   {0, 128, 255},
}};

// Entry handed out last, not the one to hand out next.
int IndiceColore = 0;

// A prefix that is set comes back exactly as stored, with no trimming or added blank.
QString PrefissoOPredefinito(const QString& prefisso, const char* predefinito) {
  return TestoVuoto(prefisso) ? QString::fromLatin1(predefinito) : prefisso;
}

// The account number indexes both account tables directly, so it must be valid for them; the
// callers below pass 2 and 3.
QString NomePecAccount(int account, const char* predefinito) {
  if (AccountTipoInvio[account] == 3 && TestoNonVuoto(AccountNome[account]))
    return AccountNome[account];
  return QString::fromLatin1(predefinito);
}

}  // namespace

// --- Lire and euro.

double LireDaEuro(double importo) {
  // The product is not rounded: 10 euro give 19362.7 lire, and rounding is left to the caller.
  return importo * LirePerEuro;
}

double EuroDaLire(double importo) {
  return DividiReale(importo, LirePerEuro);
}

void TestoLire(QString& testo) {
  testo = QStringLiteral("Lire");
}

void TestoEuro(QString& testo) {
  testo = QStringLiteral("Euro");
}

// --- Colours.

int ColoreRGB(int rosso, int verde, int blu) {
  // Each component must lie in 0 to 255, or it spills into the next one. Orange (255, 128, 0)
  // gives 255 + 32768 + 0 = 33023.
  return rosso + verde * 256 + blu * 65536;
}

int ColoreSuccessivo() {
  // Advancing before reading makes the first call return green, 65280; after entry 23, (23 + 1) %
  // 24 leads back to red.
  IndiceColore = (IndiceColore + 1) % static_cast<int>(kColoriGrafico.size());
  const auto& c = kColoriGrafico[IndiceColore];
  return ColoreRGB(c[0], c[1], c[2]);
}

void AzzeraStatoTabelleNomi() {
  IndiceColore = 0;
}

// --- Names.

void NomeMovimentoMagazzino(int tipo, bool differita, QString& testo) {
  // Used by kinds 0 and 3 alone; the other kinds ignore differita.
  const QString documento = differita ? QStringLiteral("Fat.Diff.") : QStringLiteral("DdT");
  QString nome;
  switch (tipo) {
    case 0:
      nome = QStringLiteral("Carico ") + documento;
      break;
    case 1:
      nome = QStringLiteral("Carico Fat.Imm.");
      break;
    case 2:
      nome = QStringLiteral("Carico Manuale");
      break;
    case 3:
      nome = QStringLiteral("Scarico ") + documento;
      break;
    case 4:
      nome = QStringLiteral("Scarico Fat.Imm.");
      break;
    case 5:
      nome = QStringLiteral("Vend.al dettaglio");
      break;
    case 6:
      nome = QStringLiteral("Carico da Prod.");
      break;
    case 7:
      nome = QStringLiteral("Scarico da Prod.");
      break;
    case 8:
      nome = QStringLiteral("Ins-Articolo");
      break;
    case 9:
      nome = QStringLiteral("Mod-Articolo");
      break;
    case 10:
      nome = QStringLiteral("Mod-Rapida");
      break;
    case 11:
      nome = QStringLiteral("Ricalcolata");
      break;
    case 12:
      nome = QStringLiteral("Carico Sp.Merce");
      break;
    case 13:
      nome = QStringLiteral("Scarico Sp.Merce");
      break;
    default:
      break;
  }
  QString numero;
  // The false keeps the digit of kind 0, which would otherwise be left blank as a zero. Kind 3
  // with differita set ends as "3 Scarico Fat.Diff.".
  FormattaNumero(1, false, numero, tipo);
  testo = numero + QLatin1Char(' ') + nome;
}

void NomeMagazzino(QString& testo) {
  testo = QStringLiteral("Movimenti");
}

void CarattereSeparatore(int codice, QString& testo) {
  static const char* const kSeparatori[] = {",", "\t", ";", ":", " ", "$", "#", "@", "|", "*"};
  // Codes start at 1 and the table at 0, so this range check also guards the index: code 3 reads
  // entry 2, the semicolon.
  if (codice >= 1 && codice <= 10) {
    testo = QString::fromLatin1(kSeparatori[codice - 1]);
  } else {
    testo.clear();
  }
}

void NomeTipoCliente(bool nuovi, QString& testo) {
  testo = nuovi ? QStringLiteral("Nuovi") : QStringLiteral("Abituali");
}

// --- Font styles.

int StileFontInIntero(const StileFont& stile) {
  // Each style has its own bit, so every combination gets a distinct number: bold and underlined
  // is 1 + 4 = 5.
  return (stile.grassetto ? 1 : 0) | (stile.corsivo ? 2 : 0) | (stile.sottolineato ? 4 : 0) |
         (stile.barrato ? 8 : 0);
}

StileFont StileFontDaIntero(int valore) {
  StileFont stile;
  // Values out of range are refused whole, not masked: 17 would otherwise read as bold because its
  // lowest bit is set.
  if (valore < 1 || valore > 15) return stile;
  stile.grassetto = (valore & 1) != 0;
  stile.corsivo = (valore & 2) != 0;
  stile.sottolineato = (valore & 4) != 0;
  stile.barrato = (valore & 8) != 0;
  return stile;
}

// --- Captions and labels.

void TitoloStampa(const QString& testo, QString& titolo) {
  // Nothing is put between product name and version, so any blank there must come from those two
  // values.
  titolo = NomeProdotto + VersioneProdotto + QStringLiteral(" - Stampa ") + testo;
}

void PrefissoCaption(const QString& caption, QString& testo) {
  // The search for the prefix lets a caption pass through here repeatedly without collecting a
  // second prefix.
  if (PrefissoFinestre.isEmpty() || caption.contains(PrefissoFinestre)) {
    testo = caption;
  } else {
    testo = PrefissoFinestre + caption;
  }
}

void TogliPrefissoCaption(const QString& testo, QString& risultato) {
  risultato = testo;
  // Removes every occurrence, not just a leading one, so a caption that held the prefix in its own
  // words does not come back unchanged.
  if (!PrefissoFinestre.isEmpty()) risultato.remove(PrefissoFinestre);
}

void AbbreviaPercorso(const QString& cartella, const QString& percorso, QString& testo) {
  auto separatore = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
  testo = percorso;
  // The comparison is case-sensitive, and ruling out an empty folder first is what permits
  // cartella.back() below.
  if (cartella.isEmpty() || !percorso.startsWith(cartella)) return;
  // The equal-length test must come before the next branch, which reads the character just past
  // the folder. With folder "/dati/" and path "/dati/a.txt", the cut starts at the folder's last
  // character and gives ".../a.txt".
  if (separatore(cartella.back()) || percorso.size() == cartella.size()) {
    testo = QStringLiteral("...") + percorso.mid(cartella.size() - 1);
  } else if (separatore(percorso[cartella.size()])) {
    // Folders are kept without the closing separator: the path goes on with it.
    testo = QStringLiteral("...") + percorso.mid(cartella.size());
  }
  // Otherwise the path only begins with the same letters ("/dati2" after "/dati").
}

void EtichettaBackup(QString& testo) {
  testo = QStringLiteral(" <Bk");
  if (SalvaAllAvvioOk) testo += QLatin1Char('a');
  if (SalvaAllUscitaOk) testo += QLatin1Char('u');
  if (SalvaOgniGiornoOk) testo += QLatin1Char('o');
  // Unlike the other letters, this mark appears when its setting is off. Backup at start and at
  // exit without confirmation gives " <Bkau#".
  if (!ConfermaSalvataggioOk) testo += QLatin1Char('#');
}

// --- Collections and payments.

void PrefissoIncassoPn(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoIncassiPn, "Inc.");
}

void PrefissoPagamentoPn(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoPagamentiPn, "Pag.");
}

void PrefissoIncassoEc(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoIncassiEc, "Inc.");
}

void PrefissoPagamentoEc(QString& testo) {
  testo = PrefissoOPredefinito(PrefissoPagamentiEc, "Pag.");
}

void PrefissoIncPagPn(bool incasso, QString& testo) {
  if (incasso) {
    PrefissoIncassoPn(testo);
  } else {
    PrefissoPagamentoPn(testo);
  }
}

void PrefissoIncPagEc(bool incasso, QString& testo) {
  if (incasso) {
    PrefissoIncassoEc(testo);
  } else {
    PrefissoPagamentoEc(testo);
  }
}

void DescrizioneIncassoPagamento(const QString& testo2, const QString& testo3,
                                 const QString& testo4, QString& testo, bool primaNota,
                                 bool incasso, const QString& testo6, const QString& testo5) {
  QString modello = PulisciTesto(primaNota ? OrdineIncPagPn : OrdineIncPagEc);
  if (modello.isEmpty()) {
    modello = primaNota ? QStringLiteral("1 F 2 del 3 4 - 5 6") : QStringLiteral("1 2 3 4");
  }
  QString prefisso;
  if (primaNota) {
    PrefissoIncPagPn(incasso, prefisso);
  } else {
    PrefissoIncPagEc(incasso, prefisso);
  }
  // Reorders the texts by template number, since the parameter list has testo6 before testo5.
  // These are pointers to the caller's strings, so testo must not be one of the inputs: it is
  // cleared before they are read.
  const QString* const parti[] = {&prefisso, &testo2, &testo3, &testo4, &testo5, &testo6};
  // The template is walked once, so digits inside the inserted texts are never replaced.
  testo.clear();
  for (const QChar c : modello) {
    // Digits 0, 7, 8 and 9 are copied like any other character, while 1 to 6 cannot appear
    // literally. With prefix "Inc." and testo2 "12", the template "1 n. 2" gives "Inc. n. 12".
    if (c >= QLatin1Char('1') && c <= QLatin1Char('6')) {
      testo += *parti[c.unicode() - '1'];
    } else {
      testo += c;
    }
  }
}

void EtichettaPec(QString& testo) {
  testo = NomePecAccount(2, "pec");
}

void EtichettaPec2(QString& testo) {
  testo = NomePecAccount(3, "pec 2");
}

// --- Miscellaneous.

void DataProgramma(QString& testo) {
  // Cleared first, so each early return below leaves an empty text rather than the caller's old
  // one.
  testo.clear();
  const QString programma = QCoreApplication::applicationFilePath();
  if (programma.isEmpty()) return;
  // This is the file's last modification time, so anything that rewrites the program file changes
  // the date shown.
  QDate data = QFileInfo(programma).lastModified().date();
  if (!data.isValid()) return;
  // A release built on 2 May 2023 carries the date of the day after.
  if (data == QDate(2023, 5, 2)) data = QDate(2023, 5, 3);
  testo = FormattaData(data.day(), data.month(), data.year());
}

bool PagamentoConScadenze(int codicePagamento) {
  // Every other code answers true, including zero and codes not in use.
  return codicePagamento != 300 && codicePagamento != 400;
}

int CodiceEtichetteGrafico(bool percentuale, bool valore, bool etichetta) {
  // Percent and label without value give 1 + 4 = 5.
  return (percentuale ? 1 : 0) + (valore ? 2 : 0) + (etichetta ? 4 : 0);
}

void ColoriFinestreRete() {
  // The header gradient of the main window, when the main window has one.
  for (QWidget* finestra : QApplication::topLevelWidgets()) {
    // The window and its gradient are found by object name, so renaming either in the form makes
    // this function do nothing, without an error.
    if (finestra->objectName() != QLatin1String("Form1")) continue;
    QWidget* sfumatura = finestra->findChild<QWidget*>(QStringLiteral("JvGradient1"));
    if (!sfumatura) return;
    QLinearGradient gradiente(0, 0, 0, 1);
    // Object mode measures the gradient in fractions of the widget, so 0 to 1 runs from top to
    // bottom at any size and a resize needs no new call.
    gradiente.setCoordinateMode(QGradient::ObjectMode);
    gradiente.setColorAt(0, ColoreDaNumero(ColoreGradChiaro));
    gradiente.setColorAt(1, ColoreDaNumero(ColoreGradScuro));
    // Starting from the widget's own palette keeps its other colour roles. The brush holds the
    // colours read now, so a later change of the settings needs another call.
    QPalette p = sfumatura->palette();
    p.setBrush(QPalette::Window, QBrush(gradiente));
    sfumatura->setPalette(p);
    // Without this a child widget does not normally fill itself with its Window brush, and the
    // gradient would not show.
    sfumatura->setAutoFillBackground(true);
    return;
  }
}

}  // namespace qo
