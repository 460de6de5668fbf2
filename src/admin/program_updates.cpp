/*
 * Fetches a text list of program versions from the web, compares this program's line with the
 * program's own date and asks whether to download a later one. ControllaAggiornamenti decides
 * whether the window is due and saves its settings; the window's start button runs
 * VerificaAggiornamenti, which makes up to three attempts. An attempt is load, copy and judge, in
 * that order, and the steps pass their results through the globals. An ErroreAggiornamenti above 0
 * makes the later steps return at once, so it must go back to 0 before each attempt.
 */
#include "admin/program_updates.h"

#include "foundation/dates/dates.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/web_request.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

namespace qo {

QString IndirizzoListaAggiornamenti;
bool ControlloAggiornamentiFatto = false;
int ErroreAggiornamenti = 0;
QStringList RigheListaAggiornamenti;
QString DataProgrammaAggiornamenti;

namespace {

// The page read by the last request of the list (the browser's page of the original).
QByteArray AggPaginaLetta;
// Stays false when the request succeeds with an empty body; CopiaPaginaAggiornamenti turns that
// case into error 3.
bool AggPaginaPresente = false;
// A message was shown by one of the attempts.
bool AggMessaggioMostrato = false;

// The file name is joined with nothing in between, so IndirizzoAggiornamenti must already end with
// its separator.
QString AggIndirizzoPredefinito() {
  return IndirizzoAggiornamenti + QStringLiteral("ultimi_aggiornamenti.txt");
}

// Today as a number of days, so that intervals in days can be added to it and compared with it.
double AggOggi() {
  return QDateInDateTime(OggiPc());
}

}  // namespace

void AzzeraStatoAggiornamenti() {
  IndirizzoListaAggiornamenti.clear();
  ControlloAggiornamentiFatto = false;
  ErroreAggiornamenti = 0;
  RigheListaAggiornamenti.clear();
  DataProgrammaAggiornamenti.clear();
  AggPaginaLetta.clear();
  AggPaginaPresente = false;
  AggMessaggioMostrato = false;
}

QString TestoListaNonRaggiungibile() {
  return QStringLiteral(
             "Non è possibile controllare la presenza di aggiornamenti. Collegarsi "
             "manualmente al sito ") +
         IndirizzoSitoProduttore + QStringLiteral(" per effettuare la verifica");
}

// The first line that holds the code decides and later ones are not looked at. Each
// CampoSuccessivo call takes one field off the front of lista, so the order of the calls matters:
// "xxQUILL3|07|02|2024|note" loses "xx", then the code, then gives 7, 2, 2024 and "note".
EsitoListaAggiornamenti LeggiListaAggiornamenti(const QStringList& righe,
                                                const QString& dataProgramma) {
  EsitoListaAggiornamenti esito;
  for (const QString& riga : righe) {
    if (!riga.contains(CodiceProgrammaAggiornamenti)) continue;
    // The line is found by its content: the markup of a page may stand before the code.
    QString lista = riga.mid(riga.indexOf(CodiceProgrammaAggiornamenti));
    CampoSuccessivo(lista);
    const int giorno = ConvertiIntero(CampoSuccessivo(lista));
    const int mese = ConvertiIntero(CampoSuccessivo(lista));
    const int anno = ConvertiIntero(CampoSuccessivo(lista));
    esito.testo = CampoSuccessivo(lista);
    const int chiaveLista = CodificaData(giorno, mese, anno);
    esito.dataTesto = FormattaData(giorno, mese, anno);
    // QDate refuses days that do not exist, such as 31/02; dataTesto is then emptied, which
    // ValutaListaAggiornamenti reads as no usable line.
    esito.trovata = !esito.dataTesto.isEmpty() && QDate(anno, mese, giorno).isValid();
    if (!esito.trovata) esito.dataTesto.clear();
    // The comparison is strict: a list date equal to the program's own date is not an update.
    esito.piuRecente = esito.trovata && CodificaDataTesto(dataProgramma) < chiaveLista;
    break;
  }
  return esito;
}

// A failed request sets error 1. A request that succeeds but brings nothing leaves the error at 0
// here, and the copy step finds it.
void CaricaListaAggiornamenti() {
  if (ErroreAggiornamenti > 0) return;
  AggPaginaLetta.clear();
  AggPaginaPresente = false;
  QString errore;
  QByteArray pagina;
  if (!platform::LeggiPaginaWeb(IndirizzoListaAggiornamenti.isEmpty() ? AggIndirizzoPredefinito()
                                                                      : IndirizzoListaAggiornamenti,
                                pagina, errore)) {
    ErroreAggiornamenti = 1;
    return;
  }
  AggPaginaLetta = pagina;
  AggPaginaPresente = !pagina.isEmpty();
}

void CopiaPaginaAggiornamenti() {
  if (ErroreAggiornamenti > 0) return;
  if (!AggPaginaPresente) {
    ErroreAggiornamenti = 3;
    return;
  }
  RigheListaAggiornamenti.clear();
  const QString testo = QString::fromUtf8(AggPaginaLetta);
  // fromUtf8 puts the replacement character where bytes are not valid UTF-8, so finding one means
  // the page has to be decoded again from the raw bytes.
  if (testo.contains(QChar::ReplacementCharacter)) {
    // Not UTF-8: the list is read as the program's own 8-bit texts.
    RigheListaAggiornamenti = QString::fromLatin1(AggPaginaLetta).split(QLatin1Char('\n'));
  } else {
    RigheListaAggiornamenti = testo.split(QLatin1Char('\n'));
  }
  // Lines ending in CR LF keep the CR after the split; it would otherwise end up in the last
  // field, which is shown in the question.
  for (QString& r : RigheListaAggiornamenti)
    if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
}

// Returns false without any message when an earlier step failed, so that the next attempt can run
// quietly. True means only that a later version was found and the person said yes.
bool ValutaListaAggiornamenti(bool ultimo) {
  if (ErroreAggiornamenti > 0) return false;
  const EsitoListaAggiornamenti esito = LeggiListaAggiornamenti(RigheListaAggiornamenti, [] {
    if (!DataProgrammaAggiornamenti.isEmpty()) return DataProgrammaAggiornamenti;
    QString data;
    DataProgramma(data);
    return data;
  }());
  if (esito.piuRecente) {
    // Set before the answer is known: after a no, VerificaAggiornamenti must not add the message
    // that the list could not be reached.
    AggMessaggioMostrato = true;
    return Conferma(QStringLiteral("E’ presente l'aggiornamento al programma del ") +
                    esito.dataTesto + esito.testo + QStringLiteral(". Vuoi scaricarlo"));
  }
  if (ultimo || ErroreAggiornamenti == 0) {
    if (esito.dataTesto.isEmpty())
      MostraTesto(TestoListaNonRaggiungibile());
    else
      MostraTesto(QStringLiteral("Non sono presenti nuovi aggiornamenti del programma\n (data "
                                 "ultimo aggiornamento ") +
                  esito.dataTesto + QLatin1Char(')'));
    AggMessaggioMostrato = true;
  }
  return false;
}

// The loop ends on a yes or on an attempt without error, so a person who answers no is not asked
// again by the next attempt.
bool VerificaAggiornamenti() {
  AggMessaggioMostrato = false;
  bool r = false;
  for (int k = 1; k <= 3; ++k) {
    // Without this reset, the error of the previous attempt would make all three steps return at
    // once.
    ErroreAggiornamenti = 0;
    platform::ElaboraMessaggi();
    CaricaListaAggiornamenti();
    // After a failed request the next attempt comes later (0.3 s, then 2.3 s): a slow network
    // gets more time; the page itself is read whole by the request.
    AttendiSecondi(ErroreAggiornamenti > 0 && k < 3 ? 2.0 * (k - 1) + 0.3 : 0.0);
    platform::ElaboraMessaggi();
    CopiaPaginaAggiornamenti();
    r = ValutaListaAggiornamenti(k == 3);
    if (r || ErroreAggiornamenti == 0) break;
  }
  // Reached with no message shown when all three attempts failed, since the judging step stays
  // silent on an error.
  if (!AggMessaggioMostrato) MostraTesto(TestoListaNonRaggiungibile());
  return r;
}

TFormTestAgg::TFormTestAgg(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormTestAgg"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Controllo Aggiornamenti"));
  auto* Label1 = CreaControllo<QLabel>(
      this, "Label1", QStringLiteral("Verifica disponibilità aggiornamenti gratuiti"));
  QFont grassetto = Label1->font();
  grassetto.setBold(true);
  Label1->setFont(grassetto);
  auto* Label2 = CreaControllo<QLabel>(
      this, "Label2",
      QStringLiteral("Invitiamo i clienti ad aggiornare periodicamente il programma"));
  auto* Label3 = CreaControllo<QLabel>(
      this, "Label3", QStringLiteral("che cresce e migliora anche grazie ai loro suggerimenti"));
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1", QStringLiteral("Visualizzare questa finestra periodicamente  ..."));
  Label4 = CreaControllo<QLabel>(this, "Label4", QStringLiteral("precisamente ogni "));
  JvSpinEdit1 = platform::CreaCasellaNumero(this, "JvSpinEdit1", 1, 999999);
  Label5 = CreaControllo<QLabel>(this, "Label5", QStringLiteral("giorni "));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Avvia verifica"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  PanelPulsanti = CreaControllo<QWidget>(this, "Panel1");
  PanelPulsanti->setLayout(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  platform::LayoutFinestra(
      this, {Label1, Label2, Label3, CheckBox1,
             platform::LayoutRiga({Label4, JvSpinEdit1, Label5, platform::Elastico{}}),
             platform::Elastico{}, PanelPulsanti});
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTestAgg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormTestAgg::BitBtn2Click);
  // The clicked signal comes from the person's clicks and not from setChecked, so
  // ControllaAggiornamenti calls CheckBox1Click itself after setting the box.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormTestAgg::CheckBox1Click);
}

void TFormTestAgg::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; the colours are applied only when the program itself shows the window.
  if (!evento->spontaneous()) FormShow();
}

void TFormTestAgg::FormShow() {
  ApplicaColoriFinestra(*this, PanelPulsanti);
}

void TFormTestAgg::CheckBox1Click() {
  const bool visibile = CheckBox1->isChecked();
  Label4->setVisible(visibile);
  JvSpinEdit1->setVisible(visibile);
  Label5->setVisible(visibile);
}

// The window closes whatever the check found; the caller reads risultato afterwards, and it stays
// false when the person leaves with the other button.
void TFormTestAgg::BitBtn1Click() {
  risultato = VerificaAggiornamenti();
  accept();
}

void TFormTestAgg::BitBtn2Click() {
  reject();
}

bool ControllaAggiornamenti(int automatico) {
  ErroreAggiornamenti = 0;
  // An automatic call goes on at most once per run, and only while the periodic notice is switched
  // on. A request by the person skips both tests.
  if (automatico && (ControlloAggiornamentiFatto || !AvvisoAggiornamentiOk)) return false;
  // Also set by a request of the person, so a later automatic call in the same run returns at
  // once.
  ControlloAggiornamentiFatto = true;
  const double oggi = AggOggi();
  // A zero date means that no check is planned yet: it becomes today plus 12 days, so an automatic
  // call stops at the next test.
  if (UgualeAZero(DataProssimoControlloAgg)) DataProssimoControlloAgg = oggi + 12;
  if (automatico && oggi < DataProssimoControlloAgg) return false;

  TFormTestAgg finestra;
  finestra.CheckBox1->setChecked(AvvisoAggiornamentiOk);
  if (GiorniControlloAggiornamenti <= 0) GiorniControlloAggiornamenti = 15;
  finestra.JvSpinEdit1->setValue(int(GiorniControlloAggiornamenti));
  finestra.CheckBox1Click();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);

  const double prossimo = oggi + GiorniControlloAggiornamenti;
  const bool spunta = finestra.CheckBox1->isChecked();
  const double giorni = finestra.JvSpinEdit1->value();
  // Settings are written only when something changed. The day values are doubles, hence the
  // tolerance; with the box ticked, a second check on the same day gives the same next date and
  // writes nothing by itself.
  if (spunta != AvvisoAggiornamentiOk ||
      DiversiOltreTolleranza(giorni, GiorniControlloAggiornamenti, 0.01) ||
      (spunta && DiversiOltreTolleranza(DataProssimoControlloAgg, prossimo, 0.01))) {
    // The settings are loaded again before the three values are set, so the save carries the other
    // settings as last stored. The new values are kept in locals until then, out of reach of the
    // load.
    LoadDatiSistema();
    AvvisoAggiornamentiOk = spunta;
    GiorniControlloAggiornamenti = giorni;
    DataProssimoControlloAgg = prossimo;
    SaveDatiSistema();
  }
  return finestra.risultato;
}

}  // namespace qo
