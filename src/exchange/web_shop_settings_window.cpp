/*
 * Builds and handles the modal window that sets up the e-commerce exports of two channels, with
 * one tab per channel and one for a common option. The settings live in the global Ecom arrays,
 * not in the window: RiempiControlli copies them into the controls at the end of construction, and
 * LeggiControlli copies the controls back when Salva or a channel's Esporta is clicked. Closing
 * with Chiudi therefore drops whatever was changed since the last of those clicks. Reset works
 * apart from this, on the control files on disk.
 */
#include "exchange/web_shop_settings_window.h"

#include "exchange/web_shop_export.h"
#include "exchange/web_shop_run.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>

namespace qo {

using platform::CreaControllo;

namespace {

// The editor holds a time of day, so an interval entered in it also stays between 00:00 and 23:59.
QTimeEdit* WsOra(QWidget* genitore, const QString& nome) {
  auto* t = new QTimeEdit(genitore);
  t->setObjectName(nome);
  t->setDisplayFormat(QStringLiteral("HH:mm"));
  return t;
}

}  // namespace

TFormE_Comm::TFormE_Comm(QWidget* genitore)
    : FinestraModale(genitore, "TFormE_Comm", QStringLiteral("Esportazione dati per e-commerce")) {
  MantieniGeometria();
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // Each string is both the caption and the base of the object name. The order must follow
  // registry numbers 1, 2 and 3, because the row index plus one is passed on as the registry.
  const char* nomiRegistri[] = {"Articoli", "Clienti", "Fornitori"};
  for (int c = 0; c < 2; ++c) {
    Canale& k = canali[c];
    const QString s = QStringLiteral("_%1").arg(c + 1);
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabSheet_Canale") + s);
    // Index n is left out when it is 0. On the second channel nome("TimeEdit_Ora", 3) gives
    // "TimeEdit_Ora3_2", while nome("Button_Esporta") gives "Button_Esporta_2".
    auto nome = [&s](const char* base, int n = 0) {
      return QString::fromLatin1(base) + (n > 0 ? QString::number(n) : QString()) + s;
    };
    auto casella = [&](const char* base, const QString& testo) {
      auto* b = new QCheckBox(testo, pagina);
      b->setObjectName(nome(base));
      return b;
    };
    k.automatico = casella("CheckBox_Auto", QStringLiteral("Esportazione automatica"));
    auto* griglia = new QGridLayout;
    for (int r = 0; r < 3; ++r) {
      k.registri[r] = casella(nomiRegistri[r], QString::fromLatin1(nomiRegistri[r]));
      k.configura[r] = new QPushButton(QStringLiteral("Configura"), pagina);
      k.configura[r]->setObjectName(nome("Button_Configura", r + 1));
      // In a dialog a push button is auto-default unless told otherwise, so Enter pressed in
      // another control could click it.
      k.configura[r]->setAutoDefault(false);
      griglia->addWidget(k.registri[r], r, 0);
      griglia->addWidget(k.configura[r], r, 1);
      // The loop variables are captured by value because the click comes long after the loops have
      // ended. The controls are not read back first, so pending changes in this window are not yet
      // in the globals when the call is made.
      connect(k.configura[r], &QPushButton::clicked, this,
              [c, r] { EsportaArchivioEcommerce(r + 1, false, c); });
    }
    k.conferma = casella("CheckBox_Conferma",
                         QStringLiteral("Chiedere conferma prima di effettuare l’esportazione"));
    k.avvio = casella("CheckBox_Avvio", QStringLiteral("All'avvio del programma"));
    k.uscita = casella("CheckBox_Uscita", QStringLiteral("All'uscita del programma"));
    k.orari = casella("CheckBox_Orari", QStringLiteral("A determinate ore della giornata"));
    auto* ore = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
      k.ore[i] = WsOra(pagina, nome("TimeEdit_Ora", i + 1));
      ore->addWidget(k.ore[i]);
    }
    ore->addStretch();
    k.intervalli = casella("CheckBox_Intervalli", QStringLiteral("A intervalli di tempo regolari"));
    const QString etichette[] = {QStringLiteral("Iniziando alle"), QStringLiteral("finendo alle"),
                                 QStringLiteral("con intervalli di")};
    auto* intervallo = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
      k.intervallo[i] = WsOra(pagina, nome("TimeEdit_Intervallo", i + 1));
      intervallo->addWidget(new QLabel(etichette[i], pagina));
      intervallo->addWidget(k.intervallo[i]);
    }
    intervallo->addStretch();
    k.pianificato = casella(
        "CheckBox_Ecom",
        QStringLiteral(
            "Utilizzando le Attività Pianificate di Windows (passare come parametro ECOM)"));
    k.esporta = new QPushButton(QStringLiteral("Esporta"), pagina);
    k.esporta->setObjectName(nome("Button_Esporta"));
    k.esporta->setAutoDefault(false);
    // The controls are read first so that the export runs with what is on screen, even if it was
    // not saved. LeggiControlli takes in both channels, although only channel c is exported.
    connect(k.esporta, &QPushButton::clicked, this, [this, c] {
      LeggiControlli();
      EsportaEcommerce(true, true, c);
    });
    platform::LayoutFinestra(
        pagina, {k.automatico, griglia, k.conferma, k.avvio, k.uscita, k.orari, ore, k.intervalli,
                 intervallo, k.pianificato, platform::LayoutRiga({k.esporta, platform::Elastico{}}),
                 platform::Elastico{}});
    PageControl1->addTab(pagina, c == 0 ? QStringLiteral("Default") : QStringLiteral("Default 2"));
  }
  auto* parametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Parametri");
  CheckBox_Ricarica =
      CreaControllo<QCheckBox>(parametri, "CheckBox_Ricarica",
                               QStringLiteral("Ricaricare gli Archivi prima di ogni esportazione"));
  platform::LayoutFinestra(parametri, {CheckBox_Ricarica, platform::Elastico{}});
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));

  Button_Salva =
      CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("Salva parametri"));
  Button_Salva->setToolTip(QStringLiteral(
      "Salva i parametri impostati in questa finestra (solo per questa postazione di lavoro)"));
  Button_Reset = CreaControllo<QPushButton>(this, "Button_Reset", QStringLiteral("Reset"));
  Button_Reset->setToolTip(
      QStringLiteral("Resetta il controllo delle esportazioni già effettuate e riparte d'accapo"));
  Button_Cartella = CreaControllo<QPushButton>(this, "Button_Cartella", QStringLiteral("Cartella"));
  auto* chiudi = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {PageControl1, platform::LayoutRiga({Button_Salva, Button_Reset, Button_Cartella,
                                                 platform::Elastico{}, chiudi})});
  connect(Button_Salva, &QPushButton::clicked, this, &TFormE_Comm::Button_SalvaClick);
  connect(Button_Reset, &QPushButton::clicked, this, &TFormE_Comm::Button_ResetClick);
  connect(Button_Cartella, &QPushButton::clicked, this, [] { EsploraCartella(CartellaScambio()); });
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // Must stay last: it dereferences the controls of both channels and CheckBox_Ricarica, which all
  // have to exist by now.
  RiempiControlli();
}

// Hours and minutes are clamped because QTimeEdit ignores an invalid QTime and would keep its
// previous value; a stored 24:10 shows as 23:10. The clamped time is what LeggiControlli later
// writes back. As an example of the indexing, time 3 of the second channel (i = 2, c = 1) is entry
// 5.
void TFormE_Comm::RiempiControlli() {
  for (int c = 0; c < 2; ++c) {
    Canale& k = canali[c];
    k.automatico->setChecked(EcomAutomaticoOk[c]);
    k.registri[0]->setChecked(EcomArticoliOk[c]);
    k.registri[1]->setChecked(EcomClientiOk[c]);
    k.registri[2]->setChecked(EcomFornitoriOk[c]);
    k.conferma->setChecked(EcomConfermaOk[c]);
    k.avvio->setChecked(EcomAvvioOk[c]);
    k.uscita->setChecked(EcomUscitaOk[c]);
    k.orari->setChecked(EcomOrariOk[c]);
    k.intervalli->setChecked(EcomIntervalliOk[c]);
    k.pianificato->setChecked(EcomPianificatoOk[c]);
    // Time k (1 to 5) of channel c is entry 2(k-1)+c; in interval mode the first three are the
    // start, the end and the interval.
    for (int i = 0; i < 5; ++i)
      k.ore[i]->setTime(
          QTime(qBound(0, EcomOre[2 * i + c], 23), qBound(0, EcomMinuti[2 * i + c], 59)));
    // Filled whatever the mode, so on opening this row shows the same values as the first three
    // set times.
    for (int i = 0; i < 3; ++i)
      k.intervallo[i]->setTime(
          QTime(qBound(0, EcomOre[2 * i + c], 23), qBound(0, EcomMinuti[2 * i + c], 59)));
  }
  CheckBox_Ricarica->setChecked(EcomAperturaOk);
}

void TFormE_Comm::LeggiControlli() {
  for (int c = 0; c < 2; ++c) {
    const Canale& k = canali[c];
    EcomAutomaticoOk[c] = k.automatico->isChecked();
    EcomArticoliOk[c] = k.registri[0]->isChecked();
    EcomClientiOk[c] = k.registri[1]->isChecked();
    EcomFornitoriOk[c] = k.registri[2]->isChecked();
    EcomConfermaOk[c] = k.conferma->isChecked();
    EcomAvvioOk[c] = k.avvio->isChecked();
    EcomUscitaOk[c] = k.uscita->isChecked();
    EcomOrariOk[c] = k.orari->isChecked();
    EcomIntervalliOk[c] = k.intervalli->isChecked();
    EcomPianificatoOk[c] = k.pianificato->isChecked();
    // The interval times share the first three entries with the set times.
    for (int i = 0; i < 5; ++i) {
      QTime t = k.ore[i]->time();
      // The interval box decides which row is kept, even when the set-times box is checked too.
      // With an interval of 00:30 on the first channel, entry 4 becomes hour 0, minute 30, and the
      // third set time on screen is discarded. Times 4 and 5 come from the set times in either
      // mode.
      if (k.intervalli->isChecked() && i < 3) t = k.intervallo[i]->time();
      EcomOre[2 * i + c] = t.hour();
      EcomMinuti[2 * i + c] = t.minute();
    }
  }
  EcomAperturaOk = CheckBox_Ricarica->isChecked();
}

// The globals are updated before the save, so after a failed save the new values still apply in
// memory and the window stays open for another try.
void TFormE_Comm::Button_SalvaClick() {
  LeggiControlli();
  if (!SaveUltima()) MostraErrore(QStringLiteral("Errore nel salvataggio dei parametri"));
}

// Takes effect at once, without Salva, and leaves the settings alone.
void TFormE_Comm::Button_ResetClick() {
  // The control files of "Esportare solo quelli modificati": the next export of every
  // registry and channel exports all the elements again.
  for (int c = 0; c < 2; ++c)
    for (int r = 1; r <= 3; ++r) {
      const QString f = PercorsoControlloModificati(c, r);
      // A file that does not exist counts as already reset. A failed removal is reported and the
      // loop goes on, so one locked file does not keep the others from being removed.
      if (platform::EsisteFile(f) && !platform::RimuoviFile(platform::TrovaPercorso(f)))
        MostraErrore(QStringLiteral("Impossibile cancellare il file ") + f);
    }
}

// The window lives on the stack and its controls go with it on return; only what LeggiControlli
// copied to the globals outlasts it.
void ApriEsportazioneEcommerce() {
  TFormE_Comm finestra;
  platform::MostraModale(finestra);
}

}  // namespace qo
