/*
 * Builds, fills and reads back the controls that narrow a document analysis: document type,
 * series, text filters and two conditions on the document header. The Crea functions make widgets
 * and wire signals, the Riempi functions load them, and the Leggi functions, SerieScelte and
 * SchemaBollettari turn their state into plain values. Positions carry meaning: a type is its
 * combo index plus one, a series is its list row, a header field is its combo index. Header
 * conditions are created first and then filled by RiempiCampiCondizioni, which also stores the
 * type their table buttons read.
 */
#include "analysis/documents/documents_window_parts.h"

#include "analysis/charts/analysis_parameters.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/frame/analysis_frame_window.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace qo::analisi_doc {

using platform::CreaControllo;

// The order is a contract: type t sits at index t - 1, and both CreaSceltaTipoEBollettari and
// ContropartiDelTipoScelto convert between the two by that offset.
QStringList NomiTipiDocumento() {
  QStringList nomi;
  for (int t = 1; t <= 7; ++t) nomi << NomeTipoDocumentoPlurale(t);
  return nomi;
}

QString NomeTipoDocumentoPlurale(int tipo) {
  switch (tipo) {
    case 1:
      return NomeFatture(true);
    case 2:
      return NomeDdt(true);
    case 3:
      return NomeOrdini(true);
    case 4:
      return NomePreventivi();
    case 5:
      return NomeFattureOppure(QStringLiteral("Fatture di Acquisto"), false);
    case 6:
      return NomeDdtOppure(QStringLiteral("DdT di Acquisto"), QStringLiteral("DdT di Acquisto"),
                           false);
    case 7:
      return NomeOrdiniOppure(QStringLiteral("Ordini a Fornitori"),
                              QStringLiteral("Ordini a Fornitori"), false);
    // A type outside 1 to 7 gives a null string, not an error.
    default:
      return QString();
  }
}

// Ticks come from schema when it has text, otherwise just the current series of the type is
// ticked. A type with a single series hides the group and leaves the list empty, which SerieScelte
// handles by falling back to the current series.
void RiempiListaBollettari(QGroupBox& gruppo, QListWidget& lista, int tipo, const QString& schema) {
  const bool unica = BollettarioUnico(tipo);
  gruppo.setVisible(!unica);
  // Cleared before the early return, so that rows of the previously shown type cannot survive
  // behind the hidden group.
  lista.clear();
  if (unica) return;
  const QStringList nomi = ElencoNomiBollettari(tipo);
  for (const QString& nome : nomi) {
    // Constructing the item with the list as parent appends it and gives the list ownership, so
    // there is no addItem and no delete.
    auto* voce = new QListWidgetItem(nome, &lista);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the check box only once a check state has been set; the flag alone does not show
    // it.
    voce->setCheckState(Qt::Unchecked);
  }
  if (!schema.isEmpty()) {
    // Position i of the schema belongs to row i. With three rows and the schema "SN", row 0 is
    // ticked, row 1 is not, and row 2 keeps the unticked state set above; letters beyond the last
    // row are ignored.
    for (int i = 0; i < lista.count() && i < schema.size(); ++i)
      lista.item(i)->setCheckState(schema.at(i) == u'S' ? Qt::Checked : Qt::Unchecked);
  } else {
    const int corrente = BollettarioCorrente(tipo);
    // The range test matters because item() returns null for a row that does not exist.
    if (corrente >= 0 && corrente < lista.count()) lista.item(corrente)->setCheckState(Qt::Checked);
  }
}

// Writes one letter per row, S for ticked and N for not, in the form RiempiListaBollettari accepts
// as schema. Ticking rows 0 and 2 of three gives "SNS"; an empty list gives an empty string, which
// on refilling selects the current series.
QString SchemaBollettari(const QListWidget& lista) {
  QString schema;
  for (int i = 0; i < lista.count(); ++i)
    schema += lista.item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return schema;
}

// The numbers returned are list rows, used directly as series numbers. If the list has rows but
// none is ticked the result is empty, so callers must be ready for a vector with no elements.
std::vector<int> SerieScelte(const QListWidget& lista, int tipo) {
  std::vector<int> serie;
  if (BollettarioUnico(tipo) || lista.count() == 0) {
    serie.push_back(BollettarioCorrente(tipo));
    return serie;
  }
  for (int i = 0; i < lista.count(); ++i)
    if (lista.item(i)->checkState() == Qt::Checked) serie.push_back(i);
  return serie;
}

// Fills filtri and the four check box references with widgets parented to the new panel, so the
// pointers are valid only while that panel lives. controparti is called at each click rather than
// here, so the archive searched can follow a later change of document type.
QWidget* CreaFiltriTesto(QWidget* genitore, std::array<ControlliFiltroTesto, 6>& filtri,
                         QCheckBox*& parziale, QCheckBox*& contenuto, QCheckBox*& ricLista,
                         QCheckBox*& diverso, std::function<RecArchivio*()> controparti) {
  auto* pannello =
      CreaControllo<QGroupBox>(genitore, "GroupFiltriTesto", QStringLiteral(" Filtri "));
  auto* griglia = new QGridLayout(pannello);
  static const char* const nomiCheck[6] = {"CheckCod",   "CheckDes",       "CheckNome",
                                           "CheckCitta", "CheckProvincia", "CheckZona"};
  static const char* const nomiEdit[6] = {"EditCod",   "EditDes",       "EditNome",
                                          "EditCitta", "EditProvincia", "EditZona"};
  const QString didascalie[6] = {QStringLiteral("Cod."),      QStringLiteral("Des. "),
                                 QStringLiteral("Nome"),      QStringLiteral("Città"),
                                 QStringLiteral("Provincia"), QStringLiteral("Zona")};
  for (int i = 0; i < 6; ++i) {
    auto& f = filtri[static_cast<std::size_t>(i)];
    f.attivo = CreaControllo<QCheckBox>(pannello, nomiCheck[i], didascalie[i]);
    f.testo = CreaControllo<QLineEdit>(pannello, nomiEdit[i]);
    // The lambdas below capture these widget pointers by value, so they do not depend on the
    // filtri array staying in place.
    QLineEdit* testo = f.testo;
    QCheckBox* attivo = f.attivo;
    // The boxes keep upper case; typing ticks the filter when the text is not blank.
    platform::ScriviInMaiuscolo(testo);
    QObject::connect(testo, &QLineEdit::textEdited, attivo,
                     [attivo](const QString& t) { attivo->setChecked(!t.trimmed().isEmpty()); });
    griglia->addWidget(f.attivo, i, 0);
    griglia->addWidget(f.testo, i, 1);
    // Rows 4 and 5, province and zone, get no search button; this also keeps i within the four
    // names of nomiCerca.
    if (i >= 4) continue;
    static const char* const nomiCerca[4] = {"BtnCercaCod", "BtnCercaDes", "BtnCercaNome",
                                             "BtnCercaCitta"};
    auto* cerca = CreaControllo<QPushButton>(pannello, nomiCerca[i], QStringLiteral("..."));
    cerca->setMaximumWidth(32);
    griglia->addWidget(cerca, i, 2);
    QObject::connect(cerca, &QPushButton::clicked, pannello, [i, testo, attivo, controparti] {
      RecArchivio* archivio = i < 2 ? ArchivioArticoli : controparti();
      // Rows 0 to 3 map to fields 1, 3, 1 and 4. Rows 0 and 1 search the article archive and rows
      // 2 and 3 the one given by controparti, so the repeated 1 refers to two different archives.
      const int campo = i == 0 ? 1 : i == 1 ? 3 : i == 2 ? 1 : 4;
      QString scelto;
      // A missing archive or an unsuccessful choice leaves both the text and the tick as they
      // were.
      if (archivio == nullptr ||
          !ScegliElementoArchivio(campo, archivio, testo->text(), scelto, false))
        return;
      testo->setText(scelto.toUpper());
      // setText does not emit textEdited, so the handler that ticks the filter while typing does
      // not run here and the tick has to be set by hand.
      attivo->setChecked(!scelto.trimmed().isEmpty());
    });
  }
  parziale = CreaControllo<QCheckBox>(pannello, "CheckParziale", QStringLiteral("parziale"));
  contenuto = CreaControllo<QCheckBox>(pannello, "CheckContenuto", QStringLiteral("contenuto"));
  contenuto->setChecked(true);
  ricLista = CreaControllo<QCheckBox>(pannello, "CheckRicLista", QStringLiteral("ric. lista"));
  diverso = CreaControllo<QCheckBox>(pannello, "CheckDiversoTesto", QStringLiteral("diverso"));
  griglia->addLayout(platform::LayoutRiga({parziale, contenuto, platform::Elastico{}}), 6, 0, 1, 3);
  griglia->addLayout(platform::LayoutRiga({ricLista, diverso, platform::Elastico{}}), 7, 0, 1, 3);
  return pannello;
}

FiltriTesto LeggiFiltriTesto(const std::array<ControlliFiltroTesto, 6>& filtri,
                             const QCheckBox* parziale, const QCheckBox* contenuto,
                             const QCheckBox* ricLista, const QCheckBox* diverso) {
  FiltriTesto f;
  // This order must match the rows built by CreaFiltriTesto, since the two arrays are paired by
  // index alone.
  FiltroTestoAnalisi* campi[6] = {&f.codice, &f.descrizione, &f.nome,
                                  &f.citta,  &f.provincia,   &f.zona};
  for (std::size_t i = 0; i < 6; ++i) {
    campi[i]->attivo = filtri[i].attivo->isChecked();
    // Text is trimmed and upper-cased even when the filter is off. A box ticked by hand over blank
    // text yields an active filter with an empty string.
    campi[i]->testo = filtri[i].testo->text().trimmed().toUpper();
  }
  f.parziale = parziale->isChecked();
  f.contenuto = contenuto->isChecked();
  f.ricLista = ricLista->isChecked();
  f.diverso = diverso->isChecked();
  return f;
}

namespace {

// Creates the widgets of one condition without placing them; n is appended to the object names, so
// condition 2 gets "CheckFiltroTestata2" and the two sets stay distinct.
void CreaCondizione(QWidget* genitore, ControlliCondizioneTestata& c, int n) {
  const QString suffisso = QString::number(n);
  const QString suggerimento =
      QStringLiteral("Filtro aggiuntivo che agisce sui dati della testata del documento");
  // Returns a temporary QByteArray, so the constData() pointer taken from it is valid only until
  // the end of the statement that uses it.
  auto nome = [&](const char* base) { return QByteArray(base) + suffisso.toLatin1(); };
  c.attiva = CreaControllo<QCheckBox>(genitore, nome("CheckFiltroTestata").constData(),
                                      QStringLiteral("Filtro testata %1").arg(n));
  c.campo = CreaControllo<QComboBox>(genitore, nome("ComboCampoFiltro").constData());
  c.valore = CreaControllo<QComboBox>(genitore, nome("ComboValoreFiltro").constData());
  // The value can be typed freely, which is why the readers use currentText() and not the index.
  c.valore->setEditable(true);
  c.valore->setMinimumWidth(150);
  c.tabella = CreaControllo<QPushButton>(genitore, nome("BtnTabellaFiltro").constData(),
                                         QStringLiteral("Visualizza una tabella"));
  c.uguale = CreaControllo<QCheckBox>(genitore, nome("CheckUgualeFiltro").constData(),
                                      QStringLiteral("="));
  c.non =
      CreaControllo<QCheckBox>(genitore, nome("CheckNonFiltro").constData(), QStringLiteral("non"));
  c.non->setToolTip(
      QStringLiteral("Se spuntato prende in considerazione tutti i documenti che NON "
                     "soddisfano le condizioni di ricerca frase"));
  // The "non" box is left out because it has its own hint, set just above.
  for (QWidget* w : {static_cast<QWidget*>(c.attiva), static_cast<QWidget*>(c.campo),
                     static_cast<QWidget*>(c.valore), static_cast<QWidget*>(c.tabella),
                     static_cast<QWidget*>(c.uguale)})
    w->setToolTip(suggerimento);
  RiempiComboDaTesto(*c.valore, ValoriFiltroTestataCorrenti());
  // Filling a combo selects its first entry; resetting the index makes the condition start with no
  // value.
  c.valore->setCurrentIndex(-1);
}

}  // namespace

// The signal handlers keep references and pointers to prima and seconda themselves, so both
// structures must stay at the same address for as long as the panel exists.
QWidget* CreaCondizioniTestata(QWidget* genitore, ControlliCondizioneTestata& prima,
                               ControlliCondizioneTestata& seconda) {
  auto* pannello = CreaControllo<QGroupBox>(genitore, "GroupFiltroTestata",
                                            QStringLiteral(" Filtro sulla testata "));
  auto* griglia = new QGridLayout(pannello);
  CreaCondizione(pannello, prima, 1);
  CreaCondizione(pannello, seconda, 2);
  // Each condition on two rows: the tick and the field, then the value, the table, "=" and
  // "non".
  int riga = 0;
  for (ControlliCondizioneTestata* c : {&prima, &seconda}) {
    griglia->addWidget(c->attiva, riga, 0);
    griglia->addWidget(c->campo, riga, 1, 1, 3);
    griglia->addWidget(c->valore, riga + 1, 0, 1, 2);
    griglia->addWidget(c->tabella, riga + 1, 2);
    griglia->addLayout(platform::LayoutRiga({c->uguale, c->non}), riga + 1, 3);
    riga += 2;
  }
  for (ControlliCondizioneTestata* c : {&prima, &seconda}) {
    QObject::connect(c->attiva, &QCheckBox::toggled, pannello,
                     [&prima, &seconda] { AggiornaCondizioni(prima, seconda); });
    ControlliCondizioneTestata* cc = c;
    QObject::connect(c->tabella, &QPushButton::clicked, pannello, [cc] {
      // The type is read at click time from the property set by RiempiCampiCondizioni; until that
      // has run, toInt() gives 0.
      const int tipo = cc->campo->property("tipoDoc").toInt();
      ScegliFiltroRaggruppamento(
          *cc->campo, *cc->valore, DocDiVendita(tipo), NomeDatoAggiuntivo,
          [tipo](int n) { return NomeFileRisposte(tipo, BollettarioCorrente(tipo), n); });
    });
  }
  // Sets the initial visibility, since toggled fires only on a later change.
  AggiornaCondizioni(prima, seconda);
  return pannello;
}

// Reloads both field combos for a type and restores the remembered fields. campiRicordati packs
// two indexes as first + 1000 * second, as MemorizzaCondizioni stores them: 3012 selects field 12
// in the first combo and field 3 in the second.
void RiempiCampiCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda,
                           int tipo, int campiRicordati) {
  QStringList nomi;
  for (int n = 0; n <= 48; ++n) nomi << NomeCampoFiltroDoc(n);
  // The ranges must stay contiguous, so that the combo index equals the field number n. Type 1 has
  // 59 entries, type 5 has 58 and the others 49.
  if (tipo == 1 || tipo == 5)
    for (int n = 49; n <= 57; ++n) nomi << NomeCampoFiltroDoc(n);
  if (tipo == 1) nomi << NomeCampoFiltroDoc(58);
  for (ControlliCondizioneTestata* c : {&prima, &seconda}) {
    c->campo->clear();
    c->campo->addItems(nomi);
    c->campo->setProperty("tipoDoc", tipo);
  }
  const int uno = std::max(campiRicordati % 1000, 0);
  const int due = std::max(campiRicordati / 1000, 0);
  // A field remembered under a type with more entries may not exist here: 55 is valid for type 1,
  // but falls back to 0 for type 2. Negative input was already raised to 0 above.
  prima.campo->setCurrentIndex(uno < prima.campo->count() ? uno : 0);
  seconda.campo->setCurrentIndex(due < seconda.campo->count() ? due : 0);
}

// Shows the controls step by step: the first tick reveals the rest of its condition and the second
// tick with its field, and the second tick reveals the remainder. The first tick and field are
// never hidden.
void AggiornaCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda) {
  const bool uno = prima.attiva->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(prima.valore), static_cast<QWidget*>(prima.tabella),
                     static_cast<QWidget*>(prima.uguale), static_cast<QWidget*>(prima.non),
                     static_cast<QWidget*>(seconda.attiva), static_cast<QWidget*>(seconda.campo)})
    w->setVisible(uno);
  // The second box keeps its tick while hidden, so the first must be tested as well.
  const bool due = uno && seconda.attiva->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(seconda.valore), static_cast<QWidget*>(seconda.tabella),
                     static_cast<QWidget*>(seconda.uguale), static_cast<QWidget*>(seconda.non)})
    w->setVisible(due);
}

CondizioniTestata LeggiCondizioni(const ControlliCondizioneTestata& prima,
                                  const ControlliCondizioneTestata& seconda) {
  CondizioniTestata c;
  c.prima.attiva = prima.attiva->isChecked();
  c.prima.campo = prima.campo->currentIndex();
  c.prima.valore = prima.valore->currentText().trimmed().toUpper();
  c.prima.uguale = prima.uguale->isChecked();
  c.prima.non = prima.non->isChecked();
  // Same rule as in AggiornaCondizioni: a tick left on the hidden second box does not count.
  c.seconda.attiva = c.prima.attiva && seconda.attiva->isChecked();
  c.seconda.campo = seconda.campo->currentIndex();
  c.seconda.valore = seconda.valore->currentText().trimmed().toUpper();
  c.seconda.uguale = seconda.uguale->isChecked();
  c.seconda.non = seconda.non->isChecked();
  return c;
}

void MemorizzaCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda) {
  // An empty combo reports index -1; raising it to 0 keeps the packed number decodable by
  // RiempiCampiCondizioni.
  StatisticheFiltroTestata =
      std::max(prima.campo->currentIndex(), 0) + 1000 * std::max(seconda.campo->currentIndex(), 0);
  if (prima.attiva->isChecked()) {
    const QString valore = prima.valore->currentText().trimmed().toUpper();
    // Blank text is not stored, and findText with its default flags matches the whole text with
    // case, so an upper-case value already in the list is not added twice.
    if (!valore.isEmpty() && prima.valore->findText(valore) < 0) prima.valore->addItem(valore);
    ValoriFiltroTestata = ElencoVociCombo(*prima.valore);
  }
}

// Creates the type combo and an empty series list; the rows come from RiempiListaBollettari.
void CreaSceltaTipoEBollettari(QWidget* dati, int tipoDocumento, int altezzaLista, QComboBox*& tipi,
                               QGroupBox*& gruppo, QListWidget*& lista) {
  tipi = platform::CreaControllo<QComboBox>(dati, "ComboTipi");
  tipi->addItems(NomiTipiDocumento());
  // Out-of-range types are pulled to the nearest valid one: 0 selects index 0 and 9 selects index
  // 6.
  tipi->setCurrentIndex(std::clamp(tipoDocumento, 1, 7) - 1);
  gruppo = platform::CreaControllo<QGroupBox>(dati, "GroupBollettari",
                                              QStringLiteral(" Bollettari da analizzare "));
  lista = platform::CreaControllo<QListWidget>(gruppo, "ListaBollettari");
  lista->setMaximumHeight(altezzaLista);
  platform::LayoutFinestra(gruppo, {lista});
}

// The returned function reads the combo on each call, so it follows the current selection; the
// combo must outlive it.
std::function<RecArchivio*()> ContropartiDelTipoScelto(const QComboBox* tipi) {
  return [tipi] {
    return DocDiVendita(tipi->currentIndex() + 1) ? ArchivioClienti : ArchivioFornitori;
  };
}

// Passes on the raw control state: the second tick is not combined with the first and the text is
// not trimmed, unlike in LeggiCondizioni.
void ScriviCondizioni(RigheParametriAnalisi& r, const ControlliCondizioneTestata& prima,
                      const ControlliCondizioneTestata& seconda) {
  r.Interruttore(prima.attiva->isChecked());
  r.Interruttore(seconda.attiva->isChecked());
  r.Indice(prima.campo->currentIndex());
  r.Indice(seconda.campo->currentIndex());
  r.Testo(prima.valore->currentText());
  r.Testo(seconda.valore->currentText());
}

// Turns each group's choice into three switches, 21 in all, at most one of them on per group.
// Group 5 is split: choices 1 and 2 come first and choice 0 comes last, with group 6 and then 0 to
// 4 in between. If group 5 has choice 0, the first two switches are off and the last is on. The
// pointers must not be null.
void ScriviScelteCategorie(RigheParametriAnalisi& r,
                           const std::array<GruppoCategoriaAnalisi*, 7>& gruppi) {
  const auto g = [&gruppi](int i) { return gruppi[static_cast<std::size_t>(i)]; };
  r.Interruttore(g(5)->Scelta() == 1);
  r.Interruttore(g(5)->Scelta() == 2);
  for (int i : {6, 0, 1, 2, 3, 4})
    for (int scelta = 0; scelta < 3; ++scelta) r.Interruttore(g(i)->Scelta() == scelta);
  r.Interruttore(g(5)->Scelta() == 0);
}

}  // namespace qo::analisi_doc
