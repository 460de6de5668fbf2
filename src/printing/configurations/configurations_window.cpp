/*
 * Shows a modal window in which the person picks, names or deletes stored configurations, and
 * gives the caller the path of the chosen file. ScegliConfigurazione fills and adapts the window,
 * runs it and turns its outcome into NomeFileScelto; the functions after it wrap that call. The
 * rows on screen and voci_ are rebuilt together and share their indexes, on which deletion relies.
 * Whether a control is hidden is also state: several methods read it to know which options apply.
 * The last name, type, search and font size are globals that outlast the window.
 */
#include "printing/configurations/configurations_window.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace qo {

using platform::CreaControllo;

namespace {

// A stored size outside 6 to 32, such as the 0 of a setting not made yet, falls back to 10. The
// limits are those ImpostaCarattere applies.
int DimensioneCarattereElenco() {
  return SceltaFileCarattere >= 6 && SceltaFileCarattere <= 32 ? SceltaFileCarattere : 10;
}

QString NomeTraVirgolette(const QString& nome) {
  return u'"' + nome + u'"';
}

}  // namespace

// Builds the controls and connects them but reads no names: the caller must call
// RiempiElencoConfigurazioni, then decide which parts its mode shows.
TFormScNfil::TFormScNfil(bool salva, bool cancellaOk, const QString& cartella, const QString& tipo,
                         const QString& prefisso, const QString& altreEstensioni, QWidget* parent)
    : QDialog(parent),
      salva_(salva),
      cancellaOk_(cancellaOk),
      cartella_(cartella),
      tipo_(tipo),
      prefisso_(prefisso),
      altreEstensioni_(altreEstensioni) {
  setObjectName(QStringLiteral("FormScNfil"));
  setWindowTitle(QStringLiteral("Gestione configurazioni"));
  Label1 = CreaControllo<QLabel>(this, "Label1", QString());
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("+"));
  SpeedButton1->setToolTip(QStringLiteral("Ingrandisce le scritte"));
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("-"));
  SpeedButton2->setToolTip(QStringLiteral("Riduce le scritte"));
  SpeedButton3 = CreaControllo<QToolButton>(this, "SpeedButton3", QStringLiteral("|<"));
  SpeedButton3->setToolTip(QStringLiteral("Si posiziona all'inizio della lista"));
  SpeedButton4 = CreaControllo<QToolButton>(this, "SpeedButton4", QStringLiteral(">|"));
  SpeedButton4->setToolTip(QStringLiteral("Si posiziona alla fine della lista"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Memorizza"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Annulla"));
  Button_canc = CreaControllo<QPushButton>(this, "Button_canc", QStringLiteral("Cancella"));
  Button_Load = CreaControllo<QPushButton>(this, "Button_Load", QStringLiteral("..."));
  Button_Load->setToolTip(QStringLiteral("Passa alla finestra di gestione file del sistema"));
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  Edit2->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
  Edit2->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_Azz = CreaControllo<QToolButton>(this, "Button_Azz", QStringLiteral("X"));
  Button_Azz->setToolTip(QStringLiteral("Azzera il testo da ricercare"));

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(this, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(this, "TabSheet2");
  GroupBox1 = CreaControllo<QGroupBox>(TabSheet1, "GroupBox1", QStringLiteral(" Nome "));
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Button_Ultm = CreaControllo<QToolButton>(GroupBox1, "Button_Ultm", QStringLiteral("<<"));
  Button_Ultm->setToolTip(QStringLiteral("Consente di incollare l'ultimo nome selezionato"));
  platform::LayoutFinestra(GroupBox1, {platform::LayoutRiga({Edit1, Button_Ultm})});
  ListBox1 = CreaControllo<QListWidget>(TabSheet1, "ListBox1");
  platform::LayoutFinestra(TabSheet1, {GroupBox1, ListBox1});
  CheckBox1 = CreaControllo<QCheckBox>(TabSheet2, "CheckBox1",
                                       QStringLiteral("chiedere conferma ad ogni cancellazione"));
  CheckBox2 = CreaControllo<QCheckBox>(
      TabSheet2, "CheckBox2",
      QStringLiteral("Cancellare la riga evidenziata e tutte le righe precedenti"));
  CheckBox3 = CreaControllo<QCheckBox>(
      TabSheet2, "CheckBox3", QStringLiteral("Trasformare i nomi in minuscolo tranne le iniziali"));
  platform::LayoutFinestra(TabSheet2, {CheckBox1, CheckBox2, CheckBox3, platform::Elastico{}});
  PageControl1->addTab(TabSheet1, QStringLiteral(" Elenco "));
  PageControl1->addTab(TabSheet2, QStringLiteral("Parametri"));
  // The boxes get their state before the signals are connected, so setting CheckBox3 does not run
  // its handler and fill the list while the window is still being built.
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(false);
  CheckBox3->setChecked(NomiMinuscoloOk);

  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Label1, platform::Elastico{}, SpeedButton1, SpeedButton2, SpeedButton3,
                             SpeedButton4, BitBtn1, BitBtn3, Button_canc, Button_Load}),
       platform::LayoutRiga({Edit2, Button_Azz}), PageControl1});

  connect(BitBtn1, &QPushButton::clicked, this, &TFormScNfil::BitBtn1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_canc, &QPushButton::clicked, this, &TFormScNfil::Button_cancClick);
  // Closes the window with a result of its own, neither accepted nor rejected.
  // ScegliConfigurazione recognises it and opens the system's file dialog once this window has
  // ended.
  connect(Button_Load, &QPushButton::clicked, this,
          [this] { done(EsitoDialogoFileConfigurazione); });
  // Both signals are needed: the arrow keys change the row without a click, and a click on the row
  // that is already current does not change it but must still bring its name back into Edit1.
  connect(ListBox1, &QListWidget::itemClicked, this, &TFormScNfil::ListBox1Click);
  connect(ListBox1, &QListWidget::currentRowChanged, this, &TFormScNfil::ListBox1Click);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFormScNfil::ListBox1DblClick);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormScNfil::AggiornaPulsantiConfigurazioni);
  connect(Edit2, &QLineEdit::textChanged, this, &TFormScNfil::RiempiElencoConfigurazioni);
  // Clearing the box emits textChanged, which refills the list without the filter.
  connect(Button_Azz, &QToolButton::clicked, Edit2, &QLineEdit::clear);
  connect(Button_Ultm, &QToolButton::clicked, this,
          [this] { Edit1->setText(UltimoNomeConfigurazione); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { ImpostaCarattere(ListBox1->font().pointSize() + 1); });
  connect(SpeedButton2, &QToolButton::clicked, this,
          [this] { ImpostaCarattere(ListBox1->font().pointSize() - 1); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
  });
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormScNfil::AggiornaPulsantiConfigurazioni);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormScNfil::AggiornaPulsantiConfigurazioni);
  // The global changes before the refill, so whatever reads it while the names are collected sees
  // the new choice.
  connect(CheckBox3, &QCheckBox::toggled, this, [this](bool attivo) {
    NomiMinuscoloOk = attivo;
    RiempiElencoConfigurazioni();
  });
  // Coming back to the list page reads the folder again. The rebuilt list has no selection, so the
  // buttons that need one disappear until a row is chosen.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (pagina == 0) RiempiElencoConfigurazioni();
  });
}

// Reads the names that match the search, rebuilds the rows in the order of voci_ and adapts the
// controls that depend on their number.
void TFormScNfil::RiempiElencoConfigurazioni() {
  // A hidden search box does not filter. isHidden() tells the box's own state, which setVisible()
  // below sets, and so also works before the window is on screen; isVisible() would be false then.
  const QString ricerca = !Edit2->isHidden() ? Edit2->text().toUpper() : QString();
  voci_ = ElencoConfigurazioni(cartella_, prefisso_, tipo_, ricerca);
  // While the rows are replaced, a change of the current row must not reach ListBox1Click, which
  // would write over the name typed in Edit1.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  for (const VoceConfigurazione& v : voci_) ListBox1->addItem(v.nome);
  ListBox1->blockSignals(false);
  // An active search keeps its box visible even when it leaves one name or none; otherwise the
  // person could not clear it.
  const bool cerca = !ricerca.isEmpty() || voci_.size() > 1;
  Edit2->setVisible(cerca);
  Button_Azz->setVisible(cerca);
  PageControl1->setTabText(0, QStringLiteral("Elenco (") + QString::number(voci_.size()) + u')');
  SpeedButton3->setVisible(voci_.size() > 1);
  SpeedButton4->setVisible(voci_.size() > 1);
  AggiornaPulsantiConfigurazioni();
}

// Derives the visible buttons from the name, the selected row and the check boxes. Call it after
// any change to one of these, since other methods trust the result.
void TFormScNfil::AggiornaPulsantiConfigurazioni() {
  const int riga = ListBox1->currentRow();
  // A list can have a current row that is not selected, so both are required before an action on
  // the row is offered.
  const bool selezionato =
      riga >= 0 && ListBox1->currentItem() != nullptr && ListBox1->currentItem()->isSelected();
  // Saving needs a name, typed or picked; opening needs a row of the list.
  BitBtn1->setVisible(salva_ ? !Edit1->text().trimmed().isEmpty() : selezionato);
  const bool cancella = cancellaOk_ && selezionato;
  Button_canc->setVisible(cancella);
  CheckBox1->setVisible(cancella);
  // Deleting the earlier rows as well is offered only when the question for single deletions is
  // off and there is a row above.
  const bool precedenti = cancella && !CheckBox1->isChecked() && riga > 0;
  CheckBox2->setVisible(precedenti);
  Button_canc->setToolTip(
      precedenti && CheckBox2->isChecked()
          ? QStringLiteral("Cancella la riga evidenziata e tutte le righe che la "
                           "precedono nella lista")
          : QStringLiteral("Cancella la riga evidenziata"));
}

// Applies the size to the list and the name field and stores it in the global, from which the next
// window starts. The clamp stops the + and - buttons at the limits.
void TFormScNfil::ImpostaCarattere(int dimensione) {
  dimensione = std::clamp(dimensione, 6, 32);
  SceltaFileCarattere = dimensione;
  QFont f = ListBox1->font();
  f.setPointSize(dimensione);
  ListBox1->setFont(f);
  Edit1->setFont(f);
}

// Works out the height from the number of names, with room for two more rows. With 10 names, rows
// of 18, a group of 40, a bar of 50, a limit of 720, the window at 100 and a screen of 800 it is
// 12 * 19 + 40 + 50 + 42 = 360, which fits.
int AltezzaFinestraConfigurazioni(int nomi, int altezzaVoce, int altezzaGruppo, int altezzaBarra,
                                  int limite, int altezzaAttuale, int alto, int altezzaSchermo) {
  const int voluta = (nomi + 2) * (altezzaVoce + 1) + altezzaGruppo + altezzaBarra + 42;
  int altezza = std::min(voluta, limite);
  if (altezza == altezzaAttuale) return altezza;
  // Too low for its position, the window is cut to leave the same margin above and below. In the
  // example above, 40 names want 930, the limit makes it 720, and 720 + 100 + 60 exceeds 800, so
  // the result is 800 - 200 - 60 = 540.
  if (altezzaSchermo < altezza + alto + 60) altezza = altezzaSchermo - 2 * alto - 60;
  // The inner maximum keeps the upper bound from falling below 270 on a very low screen;
  // std::clamp is undefined when its bounds are reversed.
  return std::clamp(altezza, 270, std::max(270, altezzaSchermo - 60));
}

// Measures the controls as they stand, so the list must be filled and the name group shown or
// hidden beforehand. Without a screen it reckons with 800 pixels.
void TFormScNfil::DimensionaFinestra() {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  const int altezzaSchermo = schermo ? schermo->availableGeometry().height() : 800;
  // Rounded to the nearest, halves to even, as the current rounding mode does.
  const int limite = int(std::nearbyint(altezzaSchermo * 0.9));
  const int voce = ListBox1->fontMetrics().height() + 2;
  const int gruppo = GroupBox1->isHidden() ? 0 : GroupBox1->sizeHint().height();
  const int barra = Label1->sizeHint().height() + Edit2->sizeHint().height() + 12;
  // The width grows to 520 if needed but is not reduced. A negative y counts as the top of the
  // screen.
  resize(std::max(width(), 520),
         AltezzaFinestraConfigurazioni(int(voci_.size()), voce, gruppo, barra, limite, height(),
                                       std::max(0, y()), altezzaSchermo));
}

// Copies the name into both fields because Edit1 carries the choice in either mode: when opening,
// its group is hidden and Label1 shows the name, yet ScegliConfigurazione reads Edit1. Without a
// current row the texts stay as they are.
void TFormScNfil::ListBox1Click() {
  if (QListWidgetItem* voce = ListBox1->currentItem()) {
    Edit1->setText(voce->text());
    Label1->setText(voce->text());
  }
  AggiornaPulsantiConfigurazioni();
}

// Takes over the name first, since that also updates the confirm button; a hidden button means
// there is nothing to confirm.
void TFormScNfil::ListBox1DblClick() {
  ListBox1Click();
  if (!BitBtn1->isHidden()) BitBtn1Click();
}

void TFormScNfil::BitBtn1Click() {
  // A name made only of characters that are dropped from a stored name would give a file
  // with no name: refuse it and let the person type another.
  if (salva_ && PulisciNomeConfigurazione(Edit1->text()).isEmpty()) {
    MostraErrore(
        QStringLiteral("Nome non valido: usare lettere senza accenti, cifre, spazi, "
                       "\"-\" o \"_\"."));
    Edit1->setFocus();
    return;
  }
  // Only closes the window. The question about replacing a file is asked by ScegliConfigurazione
  // afterwards, so a refusal there ends the choice.
  accept();
}

// Deletes the highlighted configuration, or that one and those above it, then reads the list again
// and selects a neighbouring row so that deleting can go on.
void TFormScNfil::Button_cancClick() {
  const int riga = ListBox1->currentRow();
  if (riga < 0 || riga >= int(voci_.size())) return;
  const QString nome = voci_[size_t(riga)].nome;
  // The two questions do not follow each other: the box for the earlier rows is hidden while this
  // one is checked.
  if (CheckBox1->isChecked() && !Conferma(TraduciFrase(QStringLiteral("Confermi cancellazione")) +
                                          u' ' + NomeTraVirgolette(nome)))
    return;
  int posizione = riga;
  // A hidden box can still be checked from an earlier row, so it counts only while it is shown.
  if (!CheckBox2->isHidden() && CheckBox2->isChecked()) {
    // Rows count from 0, so with row 4 highlighted the question names the first 5.
    if (!Conferma(QStringLiteral("Confermi la cancellazione dei primi ") +
                  QString::number(riga + 1) + QStringLiteral(" elementi")))
      return;
    // The file name comes from the stored path, not from the text of the row. voci_ stays
    // unchanged during the loop, which keeps the indexes valid until the refill.
    for (int i = riga; i >= 0; --i)
      CancellaConfigurazione(cartella_, NomeFileConfigurazione(voci_[size_t(i)].percorso, tipo_),
                             tipo_, altreEstensioni_);
    posizione = 0;
  } else {
    CancellaConfigurazione(cartella_, NomeFileConfigurazione(voci_[size_t(riga)].percorso, tipo_),
                           tipo_, altreEstensioni_);
  }
  RiempiElencoConfigurazioni();
  if (ListBox1->count() > 0) {
    // After a single deletion the same index now holds the following name; when the last row went,
    // the minimum falls back to the new last one. After a deletion of several rows it is the
    // first.
    ListBox1->setCurrentRow(std::min(posizione, ListBox1->count() - 1));
    ListBox1->item(ListBox1->currentRow())->setSelected(true);
    ListBox1->setFocus();
  }
  AggiornaPulsantiConfigurazioni();
}

// True means NomeFileScelto holds the path; on false it is empty. In save mode the file itself is
// not written here: the caller does it.
bool ScegliConfigurazione(const QString& caption, const QString& pulsante,
                          const QString& nomeIniziale, const QString& cartella, const QString& tipo,
                          const QString& filtro, const QString& prefisso,
                          const QString& altreEstensioni, bool salva, bool dialogoFileOk,
                          bool cancellaOk) {
  // Emptied before anything else, so that no path of an earlier choice survives a cancelled one.
  NomeFileScelto.clear();
  // The remembered name belongs to one type of configuration and is forgotten when another type is
  // asked for, so the "<<" button does not offer it.
  if (tipo != UltimoTipoConfigurazione) UltimoNomeConfigurazione.clear();
  // The shared archive folder replaces the caller's only when three things hold: no folder was
  // given, sharing is on and the type starts with "~".
  const QString cartellaArgomento =
      cartella.isEmpty() && ConfigurazioniCondiviseOk && tipo.startsWith(u'~') ? DirArchivi
                                                                               : cartella;
  const QString lavoro = CartellaConfigurazioni(cartellaArgomento, tipo);

  // Lives on the stack until the function ends, so its fields can still be read after the modal
  // loop has closed it.
  TFormScNfil f(salva, cancellaOk, lavoro, tipo, prefisso.trimmed(), altreEstensioni);
  f.RiempiElencoConfigurazioni();
  QString titolo;
  PrefissoCaption(caption.isEmpty() ? f.windowTitle() : caption, titolo);
  f.setWindowTitle(titolo);
  f.Button_Ultm->setVisible(!UltimoNomeConfigurazione.isEmpty());
  f.GroupBox1->setVisible(salva);
  f.Label1->setVisible(!salva);
  f.BitBtn1->setText(!pulsante.isEmpty() ? pulsante
                     : salva             ? QStringLiteral("Memorizza")
                                         : QStringLiteral("Seleziona"));
  const QString iniziale = nomeIniziale.isEmpty() ? QString() : NomeConfigurazione(nomeIniziale);
  f.Edit1->setText(iniziale);
  f.Label1->setText(iniziale);
  f.AggiornaPulsantiConfigurazioni();
  f.DimensionaFinestra();
  f.Button_Load->setVisible(dialogoFileOk && !salva);
  // Setting the text refills the list through textChanged, so the test for a single name below
  // counts the matches of the last search.
  if (!f.Edit2->isHidden()) f.Edit2->setText(UltimaRicercaConfigurazioni);
  if (salva) {
    f.Edit1->setFocus();
  } else if (f.ListBox1->count() == 1) {
    // A single name is selected in advance and the focus goes to the confirm button, leaving the
    // person only to confirm.
    f.ListBox1->setCurrentRow(0);
    f.ListBox1->item(0)->setSelected(true);
    f.ListBox1Click();
    f.BitBtn1->setFocus();
  } else if (!f.Edit2->isHidden()) {
    f.Edit2->setFocus();
  }
  f.ImpostaCarattere(DimensioneCarattereElenco());
  f.PageControl1->setCurrentIndex(0);

  const int esito = platform::MostraModale(f);
  NomiMinuscoloOk = f.CheckBox3->isChecked();
  // A search box hidden because there is too little to search does not wipe the text kept for
  // other lists.
  if (!f.Edit2->isHidden()) UltimaRicercaConfigurazioni = f.Edit2->text();

  // A window accepted with a blank name ends in the false at the bottom.
  if (esito == QDialog::Accepted && !f.Edit1->text().trimmed().isEmpty()) {
    // The name is cleaned before it is compared, so the question names the file that would
    // really be replaced.
    const QString nome =
        salva ? PulisciNomeConfigurazione(f.Edit1->text()) : f.Edit1->text().trimmed();
    if (nome.isEmpty()) return false;
    QString file = FileConfigurazione(lavoro, nome, tipo);
    // When opening, the path recorded with the entry replaces the one composed from folder, name
    // and type, so the file listed is the one opened. A name not in the list keeps the composed
    // path; of two equal names the later wins.
    if (!salva)
      for (const VoceConfigurazione& v : f.Voci())
        if (v.nome == nome) file = v.percorso;
    // Declining returns before the globals below are set, so the remembered name stays as it was.
    if (salva && ConfermaRiscritturaOk && QFileInfo::exists(file) &&
        !Conferma(TraduciFrase(QStringLiteral("Confermi riscrittura")) + u' ' +
                  NomeTraVirgolette(nome)))
      return false;
    // The caller writes the configuration there: a folder not made yet (a new user's) is made.
    if (salva) QDir().mkpath(lavoro);
    // Name and type are stored together, because the test at the start of the next call compares
    // the type before it trusts the name.
    UltimoNomeConfigurazione = nome;
    NomeFileScelto = file;
    UltimoTipoConfigurazione = tipo;
    return true;
  }
  // The person asked for the system's dialog. A choice made there sets the path but leaves the
  // remembered name and type alone.
  if (esito == EsitoDialogoFileConfigurazione) {
    const QString filtroUsato = filtro.isEmpty() ? QStringLiteral("File  |*.") + tipo : filtro;
    const QString inizio = PercorsoInCartella(CartellaOData(cartellaArgomento), nomeIniziale);
    const QString scelto =
        salva ? platform::Porta().ScegliFileDaSalvare(caption, inizio, FiltroDialogo(filtroUsato))
              : platform::Porta().ScegliFileDaAprire(caption, inizio, FiltroDialogo(filtroUsato));
    if (scelto.isEmpty()) return false;
    NomeFileScelto = salva ? CambiaEstensione(scelto, tipo) : scelto;
    return true;
  }
  return false;
}

// Wraps ScegliConfigurazione for callers that want the path itself; an empty string means nothing
// was chosen. The empty button text selects the default caption for the mode.
QString GestioneConfigurazioni(const QString& caption, const QString& nomeIniziale,
                               const QString& cartella, const QString& tipo, const QString& filtro,
                               const QString& prefisso, const QString& altreEstensioni, bool salva,
                               bool dialogoFileOk, bool cancellaOk) {
  if (!ScegliConfigurazione(caption, QString(), nomeIniziale, cartella, tipo, filtro, prefisso,
                            altreEstensioni, salva, dialogoFileOk, cancellaOk))
    return QString();
  return NomeFileScelto;
}

// Must use the same folder and type as CaricaTestoConfig, or the saved texts would not appear in
// its list. If the choice is cancelled nothing is written.
void SalvaTestoConfig(const QString& testo) {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), DirPrimaNota, QStringLiteral("~28"), QString(),
                             QString(), QString(), true, false, true);
  if (!file.isEmpty()) ScriviTestoConfig(file, testo);
}

// Returns an empty text when the choice is cancelled, which the caller cannot tell from a
// configuration that is itself empty.
QString CaricaTestoConfig() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), DirPrimaNota, QStringLiteral("~28"), QString(),
                             QString(), QString(), false, false, true);
  return file.isEmpty() ? QString() : LeggiTestoConfig(file);
}

}  // namespace qo
