/*
 * Computes one day's retail takings from the cash journal, shows them in a modal window and lets
 * the person post, print or close the register from there. CalcolaRiepilogoIncassi turns the
 * journal into plain numbers, and MostraRiepilogo writes them into the fields. From then on the
 * fields' texts are the source: Testi gathers them for both prints, and the register click reads
 * them back for RegistraIncassoPrelievo. The global ParametriEditor supplies accounts, movement
 * codes and flags, so ApriRiepilogoIncassi loads the retail settings before anything is computed
 * and puts the earlier ones back afterwards.
 */
#include "retail/register/daily_takings.h"

#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "retail/register/command_files.h"
#include "retail/register/serial_register.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstddef>

namespace qo {

using platform::CreaControllo;

namespace {

// The report number of the summary's text print (its remembered print kind).
constexpr int NumeroStampaRiepilogoIncassi = 47;

const QString SuggerimentoRegistraIncasso = QStringLiteral(
    "Registra in prima nota i valori riportati sui campi: \"Incasso odierno\" e "
    "\"Prelievo\"");
const QString SuggerimentoChiusuraRiepilogo =
    QStringLiteral("Invia il comando di chiusura cassa alla Stampante Fiscale");
// Shared by the group box and both prints. The surrounding blanks reach the window and the text
// print, while the RCH lines lose them to trimming.
const QString CaptionCassaContantiRiepilogo = QStringLiteral(" Cassa contanti ");
const QString LineaStelleRiepilogo = QStringLiteral("*  *  *  *  *  *  *  *  *");
const QString LineaTratteggioRiepilogo = QStringLiteral("- - - - - - - - - - - - -");

// Brings binary sums back to the amount the window shows: 0.1 + 0.2, held as 0.30000000000000004,
// becomes 0.30. Sums are rounded again after adding, since adding rounded amounts can bring such
// residues back.
double CentesimiRiepilogo(double valore) {
  return ArrotondaPerCodice(CodFormatoRiepilogoIncassi, false, valore);
}

// Uses the same format code as ImportoCampoRiepilogo, which reads these texts back. The two must
// change together, or Restano and the posted takings would be worked out from misread fields.
QString TestoImportoRiepilogo(double valore) {
  return FormattaNumero(CodFormatoRiepilogoIncassi, true, valore);
}

// Reports no conversion error to its caller. That suits the fields filled by the window itself;
// the typed withdrawal is read with ConvertiRealeFlag before it is posted.
double ImportoCampoRiepilogo(const QLineEdit* campo) {
  return ConvertiReale(campo->text(), CodFormatoRiepilogoIncassi);
}

// Fixed day-first form with leading zeros, so 5 March 2024 gives 05/03/2024. An invalid date gives
// an empty text.
QString TestoDataRiepilogo(const QDate& data) {
  return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// One comment line of an RCH non-fiscal print.
QString RigaCommentoRiepilogoRch(const QString& testo) {
  // Trims before the prefix is added, so a caller's leading blanks are dropped and inner ones
  // stay: " Prelievo:  50,00" becomes ="/(PRELIEVO:  50,00.
  return QStringLiteral("=\"/(") + testo.trimmed().toUpper();
}

}  // namespace

// --- The figures.

bool TipoPagamentoSommato(const QString& flag, int tipo) {
  // The bounds are tested before at(), which must not be called outside the text. A short or empty
  // flag text therefore means "not flagged" for the missing kinds: with "SnS", kinds 0 and 2
  // count, while 1 and 3 do not. A lower-case "s" counts too.
  return tipo >= 0 && tipo < flag.size() && flag.at(tipo).toUpper() == QLatin1Char('S');
}

// Reads the journal once per payment kind, then derives the three sums from those totals without
// further reads. The withdrawal comes last because its found mark is a global that must be copied
// straight after its own read.
RiepilogoIncassi CalcolaRiepilogoIncassi(const QDate& data) {
  const RecParametriEditor& p = ParametriEditor;
  RiepilogoIncassi r;
  r.data = data;
  const int g = data.day();
  const int m = data.month();
  const int a = data.year();
  for (int n = 0; n < NumeroTipiPagamento; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // Each kind is rounded before the sums are made, so the printed column adds up to its printed
    // total: three kinds of 1.004 show 1.00 each and total 3.00, where adding first would give
    // 3.01.
    r.totali[i] = CentesimiRiepilogo(
        SommaRegGiornoCodice(g, m, a, p.ContoTipoPagamento[i], p.CodMovTipoPagamento[i]));
  }
  r.saldoIniziale = CentesimiRiepilogo(SaldoContoAlGiorno(g, m, a, p.ContoBancoCassa));
  double totale = 0;
  double incasso = 0;
  double parziale = 0;
  for (int n = 0; n < NumeroTipiPagamento; ++n) {
    const double t = r.totali[static_cast<std::size_t>(n)];
    totale += t;
    // The two flag texts are independent, so a kind may enter both sums, one or neither. With
    // totals 100, 50, 20 and flags "SSNNNN" and "NSNNNN", the results are 170 overall, 150 for
    // incassoOggi and 50 for parziale.
    if (TipoPagamentoSommato(p.SommaSuIncasso, n)) incasso += t;
    if (TipoPagamentoSommato(p.SommaSuParziale, n)) parziale += t;
  }
  r.totaleIncassi = CentesimiRiepilogo(totale);
  r.incassoOggi = CentesimiRiepilogo(incasso);
  r.parziale = CentesimiRiepilogo(parziale);
  // The found mark is the withdrawal's own: a sum that reads nothing (no account, no code)
  // must not leave an earlier sum's mark behind.
  RegTrovataOk = false;
  r.prelievo =
      CentesimiRiepilogo(SommaRegGiornoCodice(g, m, a, p.ContoBancoCassa, p.CodMovPrelievo));
  // The mark, not the amount, decides whether the day counts as registered, so prelievo must not
  // be compared with zero for this.
  r.prelievoTrovato = RegTrovataOk;
  return r;
}

// The result is not held at zero: 100 + 250 - 200 leaves 150, and a withdrawal of 400 leaves -50.
double Restano(double saldoIniziale, double incassoOggi, double prelievo) {
  return CentesimiRiepilogo(saldoIniziale + incassoOggi - prelievo);
}

// Looks at the withdrawal's presence, not at whether it reads as a number; BitBtn_RegistraClick
// makes that check before posting.
bool RegistrazioneIncassoPossibile(const QString& testoPrelievo, bool prelievoModificabile) {
  // The withdrawal's movement code is what tells a registered day (the field is closed once a
  // withdrawal with it is found): without it the same day could be registered twice.
  return !testoPrelievo.isEmpty() && prelievoModificabile && ParametriEditor.ContoBancoCassa > 0 &&
         !ParametriEditor.CodMovPrelievo.trimmed().isEmpty();
}

bool RegistraIncassoPrelievo(const QDate& data, double incassoOggi, double prelievo) {
  const RecParametriEditor& p = ParametriEditor;
  const int conto = p.ContoBancoCassa;
  // Both counters are global, so their values are kept from before the first entry and put back
  // below if the pair does not stand.
  const int numeroPn = NumProgrPNota;
  const int numeroPn2 = NumProgrPNota2;
  // Emptied first so that the failure message names accounts from this attempt, not from an
  // earlier one.
  ContiNonRegistrati.clear();
  bool tenuto = false;
  {
    // The two entries are one act: both stay, or the card, its balances and the counter are
    // put back as they were.
    AttoUnico atto(QStringLiteral("Registrazione Incasso e Prelievo del ") +
                   TestoDataRiepilogo(data));
    // Opens the series that must be ended on every path: ConcludiSerieRegistrazioni when both
    // entries are written, AbbandonaSerieRegistrazioni otherwise.
    IniziaSerieRegistrazioni(true);
    QString uscita;
    bool scritti = RegistraPrimaNota(data.day(), data.month(), data.year(), conto,
                                     p.CodMovIncasso.trimmed(), QStringLiteral("Incasso Odierno"),
                                     QString(), incassoOggi, false, true, true, false, uscita);
    // The withdrawal is not attempted once the takings have failed. The act is asked as well as
    // the return value, because a failed write may be known to the act alone. Among the flags
    // after the amount, the second differs between the calls: true for the takings, false for the
    // withdrawal.
    scritti = scritti && !atto.Fallito() &&
              RegistraPrimaNota(data.day(), data.month(), data.year(), conto,
                                p.CodMovPrelievo.trimmed(), QStringLiteral("Prelievo Odierno"),
                                QString(), prelievo, false, false, true, false, uscita);
    // The series is concluded before the act, and a failure there stops the act from being
    // concluded. The pair counts as kept when both succeed.
    if (scritti && !atto.Fallito()) tenuto = ConcludiSerieRegistrazioni() && atto.Concludi();
    if (!tenuto) {
      AbbandonaSerieRegistrazioni();
      // A failed write is told by the act's end (the reason: a full disk...).
      if (atto.Fallito())
        atto.Concludi();
      else
        atto.Annulla();
    }
  }
  // The act's scope has ended by here, so it is no longer open while the error message waits for
  // the person.
  if (tenuto) return true;
  NumProgrPNota = numeroPn;
  NumProgrPNota2 = numeroPn2;
  QString testo = QStringLiteral(
      "Incasso e Prelievo non registrati in Prima Nota: nessuna delle due "
      "registrazioni è stata scritta");
  if (!ContiNonRegistrati.trimmed().isEmpty())
    testo += QStringLiteral(" (conti:") + ContiNonRegistrati + QLatin1Char(')');
  MostraErrore(testo);
  return false;
}

// --- The prints.

QStringList NoteIntestazioneRiepilogo() {
  return {QString(), RigheIntestazioneDitta[0], QStringLiteral(" ")};
}

// Takes the field texts as they are and recalculates nothing, so the footer matches the screen. It
// has seven lines, or eight when Parziale is shown.
QStringList NoteFinaliRiepilogo(const TestiRiepilogoIncassi& t) {
  QStringList note;
  note << QStringLiteral("Totale Incassi: ") + t.totaleIncassi;
  if (t.parzialeVisibile) note << QStringLiteral(" Parziale: ") + t.parziale;
  note << QString() << CaptionCassaContantiRiepilogo;
  note << QStringLiteral(" Saldo Iniziale: ") + t.saldoIniziale;
  note << QStringLiteral(" Incasso odierno: ") + t.incassoOggi;
  note << QStringLiteral(" Prelievo: ") + t.prelievo;
  note << QStringLiteral(" Restano: ") + t.restano;
  return note;
}

QString TitoloRiepilogoIncassi(const QDate& data) {
  return QStringLiteral("Riepilogo Incassi del ") + TestoDataRiepilogo(data);
}

// The comment lines must stay between the "=o" and "=c" commands that frame the print. Every text
// in between goes through the lambda, which gives it the prefix, trimming and capitals.
QStringList ComponiRiepilogoRch(const TestiRiepilogoIncassi& t) {
  QStringList righe;
  righe << QStringLiteral("=o");
  const auto commento = [&righe](const QString& testo) {
    righe << RigaCommentoRiepilogoRch(testo);
  };
  commento(LineaStelleRiepilogo);
  commento(QStringLiteral(" RIEPILOGO CORRISPETTIVI"));
  commento(QStringLiteral("       ") + TestoDataRiepilogo(t.data));
  commento(LineaTratteggioRiepilogo);
  for (int n = 0; n < NumeroTipiPagamento; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // A blank amount is printed as 0, so the payment's name does not stand alone on the line.
    const QString totale = t.totali[i].trimmed().isEmpty() ? QStringLiteral("0") : t.totali[i];
    commento(t.nomi[i] + QStringLiteral(":  ") + totale);
  }
  commento(LineaTratteggioRiepilogo);
  commento(QStringLiteral("Totale Incassi:  ") + t.totaleIncassi);
  if (t.parzialeVisibile) commento(QStringLiteral("Parziale:  ") + t.parziale);
  commento(LineaTratteggioRiepilogo);
  commento(CaptionCassaContantiRiepilogo);
  commento(QStringLiteral("Saldo Iniziale:  ") + t.saldoIniziale);
  commento(QStringLiteral("Incasso odierno:  ") + t.incassoOggi);
  commento(QStringLiteral("Prelievo:  ") + t.prelievo);
  commento(QStringLiteral("Restano:  ") + t.restano);
  commento(LineaStelleRiepilogo);
  righe << QStringLiteral("=c");
  return righe;
}

// --- The window.

TFormRpCorr::TFormRpCorr(QWidget* genitore)
    : FinestraModale(genitore, "TFormRpCorr", CaptionRiepilogoIncassi) {
  GroupBox_Totali = CreaControllo<QGroupBox>(this, "GroupBox_Totali", QStringLiteral(" Totali "));
  // Row 0 holds the headings, so payment kind n sits in row n + 1. MostraRiepilogo and Testi both
  // rely on this shift.
  StringGrid1 = new platform::Griglia(GroupBox_Totali, "StringGrid1", 2, NumeroTipiPagamento + 1);
  StringGrid1->ImpostaCella(0, 0, QStringLiteral("Pagamento"));
  StringGrid1->ImpostaCella(1, 0, QStringLiteral("Totale"));
  StringGrid1->ImpostaAllineamento(1, Qt::AlignRight | Qt::AlignVCenter);
  StringGrid1->ImpostaLarghezzaColonna(0, 200);
  StringGrid1->ImpostaLarghezzaColonna(1, 140);
  // Room for the heading, the payment kinds and one spare row: eight rows for six kinds.
  StringGrid1->setMinimumHeight(StringGrid1->AltezzaRighe() * (NumeroTipiPagamento + 2));
  Label_TotInc =
      CreaControllo<QLabel>(GroupBox_Totali, "Label_TotInc", QStringLiteral("Totale Incassi"));
  Ed_TotInc = CreaControllo<QLineEdit>(GroupBox_Totali, "Ed_TotInc");
  Ed_TotInc->setReadOnly(true);
  Label_Parziale =
      CreaControllo<QLabel>(GroupBox_Totali, "Label_Parziale", QStringLiteral("Parziale"));
  Ed_Parziale = CreaControllo<QLineEdit>(GroupBox_Totali, "Ed_Parziale");
  Ed_Parziale->setReadOnly(true);
  platform::LayoutFinestra(GroupBox_Totali,
                           {StringGrid1, platform::LayoutModulo({{Label_TotInc, Ed_TotInc},
                                                                 {Label_Parziale, Ed_Parziale}})});

  GroupBox_Cassa = CreaControllo<QGroupBox>(this, "GroupBox_Cassa", CaptionCassaContantiRiepilogo);
  Label_SaldoPrec =
      CreaControllo<QLabel>(GroupBox_Cassa, "Label_SaldoPrec", QStringLiteral("Saldo Iniziale"));
  Ed_SaldoPrec = CreaControllo<QLineEdit>(GroupBox_Cassa, "Ed_SaldoPrec");
  Ed_SaldoPrec->setReadOnly(true);
  Label_IncOggi =
      CreaControllo<QLabel>(GroupBox_Cassa, "Label_IncOggi", QStringLiteral("Incasso odierno"));
  Ed_IncOggi = CreaControllo<QLineEdit>(GroupBox_Cassa, "Ed_IncOggi");
  Ed_IncOggi->setReadOnly(true);
  Label_Prelievo =
      CreaControllo<QLabel>(GroupBox_Cassa, "Label_Prelievo", QStringLiteral("Prelievo"));
  // The one amount field left open to typing; the others are computed and read-only.
  Ed_Prelievo = CreaControllo<QLineEdit>(GroupBox_Cassa, "Ed_Prelievo");
  Label_Restano = CreaControllo<QLabel>(GroupBox_Cassa, "Label_Restano", QStringLiteral("Restano"));
  Ed_Restano = CreaControllo<QLineEdit>(GroupBox_Cassa, "Ed_Restano");
  Ed_Restano->setReadOnly(true);
  for (QLineEdit* e : {Ed_TotInc, Ed_Parziale, Ed_SaldoPrec, Ed_IncOggi, Ed_Prelievo, Ed_Restano})
    e->setAlignment(Qt::AlignRight);
  platform::LayoutFinestra(GroupBox_Cassa, {platform::LayoutModulo({{Label_SaldoPrec, Ed_SaldoPrec},
                                                                    {Label_IncOggi, Ed_IncOggi},
                                                                    {Label_Prelievo, Ed_Prelievo},
                                                                    {Label_Restano, Ed_Restano}}),
                                            platform::Elastico{}});

  Label_Data = CreaControllo<QLabel>(this, "Label_Data", QStringLiteral("Data"));
  DateTimePicker1 = platform::CreaCampoData(this, "DateTimePicker1");
  BitBtn_Visualizza =
      CreaControllo<QPushButton>(this, "BitBtn_Visualizza", QStringLiteral("Visualizza"));
  BitBtn_Registra = CreaControllo<QPushButton>(this, "BitBtn_Registra",
                                               QStringLiteral("Registra Incasso e Prelievo"));
  BitBtn_Registra->setToolTip(SuggerimentoRegistraIncasso);
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_StReg = CreaControllo<QPushButton>(this, "BitBtn_StReg", QStringLiteral("St.Reg."));
  BitBtn_Chiusura = CreaControllo<QPushButton>(this, "BitBtn_Chiusura", QStringLiteral("Chiusura"));
  BitBtn_Chiusura->setToolTip(SuggerimentoChiusuraRiepilogo);
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));

  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  platform::LayoutFinestra(pannello,
                           {platform::RigaPulsanti({BitBtn_Registra, BitBtn_Stampa, BitBtn_StReg,
                                                    BitBtn_Chiusura, BitBtn_Chiudi})});
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Label_Data, DateTimePicker1, BitBtn_Visualizza, platform::Elastico{}}),
       platform::LayoutRiga({GroupBox_Totali, GroupBox_Cassa}), platform::Elastico{}, pannello});

  MantieniGeometria();

  // Connected after every control exists, since the slots use several of them. The withdrawal uses
  // textChanged, which also fires when the program sets the text; MostraRiepilogo counts on that
  // to refresh Restano and the register button.
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFormRpCorr::DateTimePicker1Change);
  connect(BitBtn_Visualizza, &QPushButton::clicked, this, &TFormRpCorr::BitBtn_VisualizzaClick);
  connect(Ed_Prelievo, &QLineEdit::textChanged, this, &TFormRpCorr::Ed_PrelievoChange);
  connect(BitBtn_Registra, &QPushButton::clicked, this, &TFormRpCorr::BitBtn_RegistraClick);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormRpCorr::BitBtn_StampaClick);
  connect(BitBtn_StReg, &QPushButton::clicked, this, &TFormRpCorr::BitBtn_StRegClick);
  connect(BitBtn_Chiusura, &QPushButton::clicked, this, &TFormRpCorr::BitBtn_ChiusuraClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// The order matters: setting the withdrawal's text runs Ed_PrelievoChange, which reads the opening
// balance, the takings and the field's enabled state. These are therefore set first, or Restano
// and the button would follow the previous day.
void TFormRpCorr::MostraRiepilogo(const RiepilogoIncassi& r) {
  dataRiepilogo = r.data;
  for (int n = 0; n < NumeroTipiPagamento; ++n) {
    StringGrid1->ImpostaCella(0, n + 1, NomeTipoPagamentoPers(n));
    StringGrid1->ImpostaCella(1, n + 1,
                              TestoImportoRiepilogo(r.totali[static_cast<std::size_t>(n)]));
  }
  Ed_SaldoPrec->setText(TestoImportoRiepilogo(r.saldoIniziale));
  Ed_TotInc->setText(TestoImportoRiepilogo(r.totaleIncassi));
  Ed_IncOggi->setText(TestoImportoRiepilogo(r.incassoOggi));
  Ed_Parziale->setText(TestoImportoRiepilogo(r.parziale));
  Ed_Prelievo->setEnabled(!r.prelievoTrovato);
  const QString prelievo = TestoImportoRiepilogo(r.prelievo);
  // Restano and the register button follow the withdrawal's text, also when it is unchanged.
  if (Ed_Prelievo->text() == prelievo)
    Ed_PrelievoChange();
  else
    Ed_Prelievo->setText(prelievo);
}

TestiRiepilogoIncassi TFormRpCorr::Testi() const {
  TestiRiepilogoIncassi t;
  t.data = dataRiepilogo;
  for (int n = 0; n < NumeroTipiPagamento; ++n) {
    const auto i = static_cast<std::size_t>(n);
    t.nomi[i] = StringGrid1->Cella(0, n + 1);
    t.totali[i] = StringGrid1->Cella(1, n + 1);
  }
  t.totaleIncassi = Ed_TotInc->text();
  // isHidden gives the field's own setting, while isVisible would also be false whenever the
  // window itself is not on screen.
  t.parzialeVisibile = !Ed_Parziale->isHidden();
  t.parziale = Ed_Parziale->text();
  t.saldoIniziale = Ed_SaldoPrec->text();
  t.incassoOggi = Ed_IncOggi->text();
  t.prelievo = Ed_Prelievo->text();
  t.restano = Ed_Restano->text();
  return t;
}

// The picker's date becomes the day shown here, through MostraRiepilogo, which also updates
// dataRiepilogo.
void TFormRpCorr::BitBtn_VisualizzaClick() {
  MostraRiepilogo(CalcolaRiepilogoIncassi(DateTimePicker1->date()));
}

// A new date merely offers the button. The figures stay on the old day until it is pressed.
void TFormRpCorr::DateTimePicker1Change() {
  BitBtn_Visualizza->setVisible(true);
}

// Runs at every change of the withdrawal's text and works from the field texts: 100,00 and 250,00
// with 80,00 typed give 270,00. Emptying the field hides the register button.
void TFormRpCorr::Ed_PrelievoChange() {
  Ed_Restano->setText(TestoImportoRiepilogo(Restano(ImportoCampoRiepilogo(Ed_SaldoPrec),
                                                    ImportoCampoRiepilogo(Ed_IncOggi),
                                                    ImportoCampoRiepilogo(Ed_Prelievo))));
  BitBtn_Registra->setVisible(
      RegistrazioneIncassoPossibile(Ed_Prelievo->text(), Ed_Prelievo->isEnabled()));
}

void TFormRpCorr::BitBtn_RegistraClick() {
  // A withdrawal that cannot be read is never posted as some other amount.
  bool errore = false;
  const double prelievo =
      ConvertiRealeFlag(Ed_Prelievo->text(), CodFormatoRiepilogoIncassi, errore);
  if (errore) {
    SegnalaDatiErrati(true, QStringLiteral("Prelievo"));
    return;
  }
  // The day is the one shown, not the picker's, and the takings come from their read-only field,
  // so what is posted is what the person saw. After a failure the window stays open for another
  // try.
  if (!RegistraIncassoPrelievo(dataRiepilogo, ImportoCampoRiepilogo(Ed_IncOggi),
                               CentesimiRiepilogo(prelievo)))
    return;
  // Set once the posting has succeeded, so closing the window any other way returns false.
  risultato = true;
  accept();
}

void TFormRpCorr::BitBtn_StampaClick() {
  // The notes buffer is shared by heading and footer and is emptied before each, or the heading
  // would be repeated at the foot. If either notes file cannot be saved, nothing is printed.
  SvuotaNoteStampa();
  for (const QString& r : NoteIntestazioneRiepilogo()) AggiungiNoteStampa(r);
  if (!SalvaNoteStGraf(u'1')) return;
  SvuotaNoteStampa();
  for (const QString& r : NoteFinaliRiepilogo(Testi())) AggiungiNoteStampa(r);
  if (!SalvaNoteStGraf(u'2')) return;
  InsiemeColonne destre;
  // Column 1 holds the amounts, right-aligned in the grid as well.
  destre.set(1);
  StampaGrigliaTesto(TabellaDaGriglia(*StringGrid1), NumeroStampaRiepilogoIncassi, 0, 1, 0,
                     NumeroTipiPagamento, 0, InsiemeColonne(), destre, InsiemeColonne(), true,
                     QStringLiteral("SS"), TitoloRiepilogoIncassi(dataRiepilogo), true, true);
}

void TFormRpCorr::BitBtn_StRegClick() {
  // The message confirms that the command file was written; the register's connection program
  // reads it on its own.
  if (ScriviFileRch(ComponiRiepilogoRch(Testi())))
    MostraTesto(QStringLiteral("Stampa del Riepilogo effettuata"));
}

void TFormRpCorr::BitBtn_ChiusuraClick() {
  // The two dialects with a closing command here. The button is hidden for the others, by the same
  // test in MostraRiepilogoIncassi, so both places must change together.
  if (TipoRegistratoreCassa == 10)
    ChiusuraGiornalieraCassa();
  else if (TipoRegistratoreCassa == 13)
    ChiusuraGiornalieraRch();
}

namespace {

// The window on the working date, with the settings in use.
bool MostraRiepilogoIncassi() {
  TFormRpCorr finestra(QApplication::activeWindow());
  finestra.risultato = false;
  // Moving the picker can fire DateTimePicker1Change, which shows "Visualizza". That is why the
  // button is hidden further down, after the date is set and its figures are already shown.
  finestra.DateTimePicker1->setDate(DataLavoroQ());
  finestra.MostraRiepilogo(CalcolaRiepilogoIncassi(finestra.DateTimePicker1->date()));
  // Without flags there is no partial sum to show. Hiding the field also removes it from both
  // prints, since Testi passes its hidden state on.
  const bool parziale = !ParametriEditor.SommaSuParziale.trimmed().isEmpty();
  finestra.Label_Parziale->setVisible(parziale);
  finestra.Ed_Parziale->setVisible(parziale);
  finestra.BitBtn_Chiusura->setVisible(TipoRegistratoreCassa == 10 || TipoRegistratoreCassa == 13);
  finestra.BitBtn_StReg->setVisible(TipoRegistratoreCassa == 13);
  finestra.BitBtn_Visualizza->setVisible(false);
  QString caption;
  PrefissoCaption(CaptionRiepilogoIncassi, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // The window lives in this function, so its outcome can be read after the modal loop has ended.
  return finestra.risultato;
}

}  // namespace

bool ApriRiepilogoIncassi() {
  // The summary reads the retail sale's settings; another kind's settings in use (the counter
  // in another mode, a goods window) are put back when it closes.
  const int tipoPrima = TipoParametriEditor;
  // A full copy, not a reference, because loading the retail settings overwrites the global.
  const RecParametriEditor parametriPrima = ParametriEditor;
  const bool utentiPrima = UtentiConPasswordOk;
  if (tipoPrima != TipoEditorVendita) CaricaParametriEditor(TipoEditorVendita);
  const bool registrato = MostraRiepilogoIncassi();
  // The same test as before loading: when the retail settings were already in use, nothing was
  // replaced and nothing is put back. Settings and kind are restored together, since the kind
  // tells which settings the global holds.
  if (tipoPrima != TipoEditorVendita) {
    ParametriEditor = parametriPrima;
    TipoParametriEditor = tipoPrima;
    UtentiConPasswordOk = utentiPrima;
  }
  return registrato;
}

}  // namespace qo
