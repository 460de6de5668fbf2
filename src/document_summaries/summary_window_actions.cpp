// The actions of the summary on the documents of its rows: transfer, duplication and
// cancellation from the grid's pop-up menu, the e-invoice buttons, the named column sets and
// the page "Provvigione Agenti".

#include "document_output/document_output.h"
#include "document_output/transfer/document_transfer.h"
#include "document_output/transfer/order_delivery.h"
#include "document_output/transfer/transfer_window.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_settings.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/import/received_invoice_window.h"
#include "einvoice/phases/phase_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "receivables/agent_commissions.h"
#include "registry/tables/row_column_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <set>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutRiga;

// Finds the code that TrasferisciDocumenti gets for an origin and destination type by a scan of
// the pairs: 7 to 6 gives 10, 3 to 2 gives 3. Zero is both the code of 4 to 3 and the answer for a
// pair not in the table, so a caller can't detect an unknown pair by the result.
// ImpostaMenuTrasferimento shows only destinations whose pair is listed, and a new destination
// needs its row here as well as its visibility there.
int TipoTrasferimentoRiepilogo(int tipoOrigine, int tipoDestinazione) {
  struct Coppia {
    int origine, destinazione, tipo;
  };
  static constexpr Coppia kCoppie[] = {
      {4, 1, 2}, {4, 2, 1}, {4, 3, 0}, {3, 1, 4},  {3, 2, 3},  {2, 1, 5},
      {7, 5, 11}, {7, 6, 10}, {6, 5, 12},
  };
  for (const Coppia& c : kCoppie)
    if (c.origine == tipoOrigine && c.destinazione == tipoDestinazione) return c.tipo;
  return 0;
}

// The table is indexed by the type itself, with a filler at 0, so type 1 gives 9 and type 7 gives
// 13. The range test comes before the access, and a type outside 1 to 7 gives 0.
int TipoDuplicazioneRiepilogo(int tipo) {
  static constexpr int kDuplica[] = {0, 9, 8, 7, 6, 15, 14, 13};
  return tipo >= 1 && tipo <= 7 ? kDuplica[tipo] : 0;
}

namespace {

// The texts of the question asked before acting on every listed document: asked only when
// more than three documents are concerned.
bool ConfermaSePiuDiTre(int n, const QString& domanda) {
  return n <= 3 || ConfermaTradotto(domanda);
}

// The delivered quantity of orders is kept, on an order type.
bool ConsegnaParzialeAttiva(int tipo) {
  return QtaConsegnata > 0 && (tipo == 3 || tipo == 7);
}

}  // namespace

// --- Transfer, duplication and cancellation.

void TFormRiepil::CreaMenuTrasferimento() {
  // Builds the whole pop-up menu for the window's type. The items capture their operation, series
  // and target type here, while ImpostaMenuTrasferimento, called at the end, only gives them texts
  // and visibility.
  const bool vendita = tipo_ >= 1 && tipo_ <= 4;
  struct Voce {
    const char* nome;
    const char* prefisso;  // of the series items
    int operazione;
    int tipoDest;
  };
  // The object names are keys: ImpostaMenuTrasferimento and TrasferisciDocumentoRiga find the
  // submenus by them, so a renamed entry has to change there too. Operation 1 is the whole
  // transfer, 2 the duplication, 3 the partial transfer. The duplication has target 0 because its
  // code is derived from tipo_ alone.
  const Voce voci[] = {
      {"TrasferiscinegliOrdini1", "tro", 1, vendita ? 3 : 7},
      {"TrasferiscineiDdT1", "trd", 1, vendita ? 2 : 6},
      {"TrasferiscinelleFatture1", "trf", 1, vendita ? 1 : 5},
      {"Duplica1", "bDp", 2, 0},
      {"TrasfParzialeneiDdT1", "prd", 3, vendita ? 2 : 6},
      {"TrasfParzialenelleFatture1", "prf", 3, vendita ? 1 : 5},
  };
  // Everything up to the separator N3 is inserted before this action, so the new entries come out
  // in the order of the calls and ahead of what the menu already held. With an empty menu the
  // pointer is null and Qt appends instead.
  QAction* primo = PopupMenu1->actions().isEmpty() ? nullptr : PopupMenu1->actions().first();
  const auto separatore = [this, primo](const char* nome) {
    QAction* s = new QAction(PopupMenu1);
    s->setSeparator(true);
    s->setObjectName(QLatin1String(nome));
    PopupMenu1->insertAction(primo, s);
    return s;
  };
  QAction* titolo = new QAction(QStringLiteral("Documento"), PopupMenu1);
  titolo->setObjectName(QStringLiteral("Documento1"));
  titolo->setEnabled(false);
  PopupMenu1->insertAction(primo, titolo);
  int k = 0;
  for (const Voce& v : voci) {
    // The separators go in before the submenu of the same index: N1 divides the three transfers
    // from "Duplica1", N2 divides that from the two partial transfers.
    if (k == 3) separatore("N1");
    if (k == 4) separatore("N2");
    QMenu* m = new QMenu(PopupMenu1);
    m->setObjectName(QLatin1String(v.nome));
    PopupMenu1->insertMenu(primo, m);
    // All twelve series get an item whatever the number of books. The surplus ones are hidden
    // later, so the items needn't be rebuilt when that number changes.
    for (int serie = 0; serie < 12; ++serie) {
      QAction* a = m->addAction(QString());
      // The name is the prefix plus series * 10 + 1 on three digits: series 0 gives "tro001",
      // series 1 "tro011", series 11 "tro111".
      a->setObjectName(QLatin1String(v.prefisso) +
                       (serie == 0 ? QStringLiteral("001") : QStringLiteral("%1").arg(serie * 10 + 1, 3, 10, QChar(u'0'))));
      a->setData(serie);
      if (serie == 0) m->addSeparator()->setObjectName(QStringLiteral("N%1_Tr").arg(k + 1));
      // Plain copies for the lambda to capture by value: v refers to an array that is gone when
      // the item is clicked.
      const int operazione = v.operazione, tipoDest = v.tipoDest;
      connect(a, &QAction::triggered, this, [this, operazione, serie, tipoDest] {
        TrasferisciDocumentoRiga(operazione, serie, tipoDest, true);
      });
    }
    ++k;
  }
  separatore("N3");
  // "Duplica tutti in ..." and the cancellations at the end of the menu.
  QMenu* tutti = findChild<QMenu*>(QStringLiteral("Sututtiidocumenti1"));
  // The submenu is used without a null test, so "Sututtiidocumenti1" must already exist in the
  // window when this method runs.
  QAction* primoTutti = tutti->actions().isEmpty() ? nullptr : tutti->actions().first();
  QMenu* duplicaTutti = new QMenu(QStringLiteral("Duplica tutti in ..."), tutti);
  duplicaTutti->setObjectName(QStringLiteral("Duplicatuttiin1"));
  tutti->insertMenu(primoTutti, duplicaTutti);
  for (int serie = 0; serie < 12; ++serie) {
    QAction* a = duplicaTutti->addAction(QString());
    // Series 0 has a small t in its name and the others a capital T. Object names are compared
    // with regard to case, so a search has to keep the difference.
    a->setObjectName(serie == 0 ? QStringLiteral("bDpt001")
                                : QStringLiteral("bDpT%1").arg(serie * 10 + 1, 3, 10, QChar(u'0')));
    connect(a, &QAction::triggered, this, [this, serie] { DuplicaTuttiRiepilogo(serie); });
  }
  duplicaTutti->addSeparator();
  // Invoices and delivery notes of purchase undo their ledgers with the document; a sales
  // delivery note and the other types have none to undo.
  const bool conAggiornamenti = tipo_ == 1 || tipo_ == 5 || tipo_ == 6;
  // The cancellations of the row's document between two separators, before "Tutti i
  // documenti ...".
  QAction* primaDiTutti = tutti->menuAction();
  // Each insertion lands directly before the same action, so the order of the calls is the order
  // on screen: N8, the two cancellations, N9, then the submenu for all documents.
  const auto separatorePrimaDiTutti = [this, primaDiTutti](const char* nome) {
    QAction* s = new QAction(PopupMenu1);
    s->setSeparator(true);
    s->setObjectName(QLatin1String(nome));
    PopupMenu1->insertAction(primaDiTutti, s);
  };
  separatorePrimaDiTutti("N8");
  QAction* cancella = new QAction(conAggiornamenti
                                      ? QStringLiteral("Cancella documento e aggiornamenti")
                                      : QStringLiteral("Cancella il documento"),
                                  PopupMenu1);
  PopupMenu1->insertAction(primaDiTutti, cancella);
  cancella->setObjectName(QStringLiteral("Cancellaildocumento1"));
  connect(cancella, &QAction::triggered, this, [this] { CancellaDocumentoRiga(false, true); });
  QAction* aggiornamenti = new QAction(QStringLiteral("Cancella solo gli aggiornamenti"), PopupMenu1);
  PopupMenu1->insertAction(primaDiTutti, aggiornamenti);
  separatorePrimaDiTutti("N9");
  aggiornamenti->setObjectName(QStringLiteral("Cancellagliaggiornamenti1"));
  // The action is hidden rather than left out, so it can be found by name for every type.
  aggiornamenti->setVisible(conAggiornamenti);
  connect(aggiornamenti, &QAction::triggered, this, [this] { CancellaDocumentoRiga(true, true); });
  tutti->addSeparator();
  QAction* cancTutti = tutti->addAction(
      conAggiornamenti ? QStringLiteral("Cancella tutti i documenti e gli aggiornamenti")
                       : QStringLiteral("Cancella tutti i documenti"));
  cancTutti->setObjectName(QStringLiteral("Cancellatutti1"));
  // The argument is the operation code of CancellaTuttiRiepilogo: 0 deletes the documents, 1 only
  // their updates.
  connect(cancTutti, &QAction::triggered, this, [this] { CancellaTuttiRiepilogo(0); });
  QAction* aggTutti =
      tutti->addAction(QStringLiteral("Cancella solo gli aggiornamenti di tutti i documenti"));
  aggTutti->setObjectName(QStringLiteral("Cancellagliaggiornamentiditutti1"));
  aggTutti->setVisible(conAggiornamenti);
  connect(aggTutti, &QAction::triggered, this, [this] { CancellaTuttiRiepilogo(1); });
  // Needed before the menu is first shown: the series items were created with empty texts.
  ImpostaMenuTrasferimento();
}

// Decides which destinations the type and the mode allow, then sets titles, series names and
// visibility on the menu built by CreaMenuTrasferimento. It creates nothing and looks everything
// up by name, so it can run again whenever the type's parameters or the mode change.
void TFormRiepil::ImpostaMenuTrasferimento() {
  const bool vendita = tipo_ >= 1 && tipo_ <= 4;
  // The switches count from 1 while the string counts from 0. Only the letter N forbids a
  // transfer, and a position beyond the end of the string allows it: with "SSN" switch 3 is off,
  // and switch 4 is on because the string has three characters. The type test keeps the switch of
  // one type from affecting another.
  const auto ammesso = [this](int tipo, int interruttore) {
    if (tipo_ != tipo) return true;
    return interruttore > ScelteTrasferimentiSN.size() ||
           ScelteTrasferimentiSN[interruttore - 1] != u'N';
  };
  const bool modoLista = modo_ == RiepilogoDocumenti;
  const auto menu = [this](const char* nome) { return findChild<QMenu*>(QLatin1String(nome)); };
  const auto azione = [this](const char* nome) {
    return findChild<QAction*>(QLatin1String(nome));
  };
  const bool ordini = modoLista && tipo_ == 4 && ammesso(4, 1);
  // Each origin type has its own switch for the same destination, which is why the type is tested
  // beside each number. A type that isn't named here, such as 1, leaves the flag false and can
  // only be duplicated.
  const bool ddt = modoLista && ((tipo_ == 4 && ammesso(4, 2)) || (tipo_ == 3 && ammesso(3, 4)) ||
                                 (tipo_ == 7 && ammesso(7, 7)));
  const bool fatture =
      modoLista && ((tipo_ == 4 && ammesso(4, 3)) || (tipo_ == 3 && ammesso(3, 5)) ||
                    (tipo_ == 7 && ammesso(7, 8)) || (tipo_ == 2 && ammesso(2, 6)) ||
                    (tipo_ == 6 && ammesso(6, 9)));
  // Only types 3 and 7 can be delivered in part, the same two that ConsegnaParzialeAttiva accepts.
  const bool parziali = tipo_ == 3 || tipo_ == 7;
  struct Destinazione {
    const char* nome;
    bool visibile;
    int tipoDest;
    QString titolo;
  };
  const Destinazione destinazioni[] = {
      {"TrasferiscinegliOrdini1", ordini, vendita ? 3 : 7,
       QStringLiteral("Trasferisci ") + InNomeOrdini(vendita)},
      {"TrasferiscineiDdT1", ddt, vendita ? 2 : 6,
       QStringLiteral("Trasferisci ") + InNomeDdt(vendita)},
      {"TrasferiscinelleFatture1", fatture, vendita ? 1 : 5,
       QStringLiteral("Trasferisci ") + InNomeFatture(vendita)},
      {"TrasfParzialeneiDdT1", ddt && parziali, vendita ? 2 : 6,
       QStringLiteral("Trasf. Parziale ") + InNomeDdt(vendita)},
      {"TrasfParzialenelleFatture1", fatture && parziali, vendita ? 1 : 5,
       QStringLiteral("Trasf. Parziale ") + InNomeFatture(vendita)},
      {"Duplica1", modoLista, tipo_, QStringLiteral("Duplica")},
  };
  const auto riempi = [](QMenu* m, int tipoDest) {
    // This is the highest series index, not the count. With three books it is 2: series 0, 1 and 2
    // show and so does the separator. With two books it is 1 and the separator is hidden.
    const int ultima = NumeroBollettari(tipoDest) - 1;
    int serie = 0;
    // The series is recovered by counting the actions in the order of creation. Separators must
    // not advance the count, or the names would move away from the series captured by the items.
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) {
        // The separator after the first series only when there are more than two.
        a->setVisible(ultima > 1);
        continue;
      }
      a->setVisible(serie <= ultima);
      if (serie <= ultima) a->setText(NomeBollettario(tipoDest, serie));
      ++serie;
    }
  };
  for (const Destinazione& d : destinazioni) {
    QMenu* m = menu(d.nome);
    if (m == nullptr) continue;
    m->setTitle(d.titolo);
    m->menuAction()->setVisible(d.visibile);
    // A hidden submenu keeps its old series names, which does no harm because this same pass fills
    // it when it becomes visible again.
    if (d.visibile) riempi(m, d.tipoDest);
  }
  if (QMenu* m = menu("Duplicatuttiin1")) {
    m->menuAction()->setVisible(modoLista);
    riempi(m, tipo_);
  }
  // Each separator follows the entries it divides, so that a hidden group leaves no stray line. N3
  // needs no test of the mode, since ddt and fatture already include it.
  if (QAction* n1 = azione("N1")) n1->setVisible(modoLista && (ordini || ddt || fatture));
  if (QAction* n2 = azione("N2")) n2->setVisible(modoLista);
  if (QAction* n3 = azione("N3")) n3->setVisible((ddt || fatture) && parziali);
}

// Transfers or duplicates the document of the current row through TrasferisciDocumenti. The menu
// items pass aggiorna as true, while DuplicaTuttiRiepilogo passes false and refreshes once at its
// end. tipoDest has no effect on a duplication.
void TFormRiepil::TrasferisciDocumentoRiga(int operazione, int serieDest, int tipoDest,
                                           bool aggiorna) {
  const int riga = JvSg1v->currentRow();
  if (RigaGriglia(riga) == nullptr) return;
  // The automatic refresh is stopped so that it can't rebuild the list while the transfer and its
  // windows are open. Each later way out starts it again, but only if it was running before; a new
  // early return has to do the same.
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // A transfer from the whole-transfer menu runs as a partial one when partial order delivery
  // is active and the partial menus are offered.
  const bool parziale = ConsegnaParzialeAttiva(tipo_);
  // Only the whole transfer is changed, into operation 4. The test looks at the visibility set by
  // ImpostaMenuTrasferimento, so a type whose partial menus are switched off keeps operation 1. An
  // item of the partial menus comes in as 3 and stays 3.
  if (operazione == 1 && parziale) {
    QMenu* p = findChild<QMenu*>(QStringLiteral("TrasfParzialeneiDdT1"));
    QMenu* f = findChild<QMenu*>(QStringLiteral("TrasfParzialenelleFatture1"));
    if ((p && p->menuAction()->isVisible()) || (f && f->menuAction()->isVisible()))
      operazione = 4;
  }
  // The transfer takes the row's document by its type, year, series and number.
  const RigaRiepilogo r = *RigaGriglia(riga);
  // A row without a number or a year stands for no stored document. The timer was already stopped,
  // so it is restarted before leaving.
  if (r.Numero <= 0 || r.Anno <= 0) {
    if (autoRiv) Timer_AutoRiv->start();
    return;
  }
  // The new document goes into the working year's store.
  AnnoAttivo = AnnoLavoro;
  // This only informs and doesn't stop the transfer. A document of 2023 copied while the working
  // year is 2024 gives a new one in 2024, and its origin is still read by r.Anno.
  if (r.Anno != AnnoLavoro)
    AvvisaTradotto(QString::fromUtf8("Il nuovo documento verrà creato nel contenitore dei "
                                     "documenti relativi all’anno ") +
                   QString::number(AnnoLavoro));
  const int serieOrigine = r.Bollettario;
  // A duplication takes its code from the origin type alone: type 3 passes code 7.
  if (operazione == 2) {
    TrasferisciDocumenti(TipoDuplicazioneRiepilogo(tipo_), 2, r.Numero, r.Anno, serieDest,
                         serieOrigine);
  } else if (operazione == 1) {
    // The code comes from both types: from type 4 to destination 1 it is 2.
    TrasferisciDocumenti(TipoTrasferimentoRiepilogo(tipo_, tipoDest), 1, r.Numero, r.Anno,
                         serieDest, serieOrigine);
  } else {
    // Cleared before the call, so that a number left by an earlier transfer can't be taken for the
    // document created by this one.
    UltimoDocTrasfAperto = 0;
    TrasferisciDocumenti(TipoTrasferimentoRiepilogo(tipo_, tipoDest), operazione, r.Numero,
                         r.Anno, serieDest, serieOrigine);
    const int creato = UltimoDocTrasfAperto;
    // The order is updated only if a document was really created. The third argument is 1 for the
    // invoice types 1 and 5 and 0 for other targets. The new document is identified by its series,
    // number and AnnoAttivo, the origin by its own series, year and number, since the two years
    // can differ.
    if (creato > 0 && (parziale || UnisciDocOrdine == 0 || UnisciDocOrdine == 1))
      AggiornaConsegnatoOrdine(true, tipo_, tipoDest == 1 || tipoDest == 5 ? 1 : 0, serieDest,
                               serieOrigine, creato, AnnoAttivo, r.Anno, r.Numero);
  }
  // The transfer loaded its target type's parameters: the summary goes on with its own type's
  // (columns, marks, phases, colour field).
  CaricaParametriTipoRiepilogo(tipo_, serie_);
  if (aggiorna) {
    // The new document enters the list, when it went into a book the summary lists, and the
    // marks the transfer wrote into this one show.
    Button_RivisClick();
    JvSg1v->setFocus();
  }
  if (autoRiv) Timer_AutoRiv->start();
}

// Duplicates each listed document into the chosen series by moving the current row and calling
// TrasferisciDocumentoRiga, without a refresh in between.
void TFormRiepil::DuplicaTuttiRiepilogo(int serieDest) {
  const int n = static_cast<int>(mostrate_.size());
  if (n == 0) return;
  if (!ConfermaSePiuDiTre(
          n, QStringLiteral("Duplico tutti i ") + QString::number(n) + QStringLiteral(" documenti")))
    return;
  const int corrente = JvSg1v->currentRow();
  // The documents of the list as it is now: the refresh at the end brings in the copies.
  std::vector<int> righe;
  // Grid rows count from 1, since row 0 is the heading, while mostrate_ counts from 0: grid row k
  // + 1 shows the entry k.
  for (int riga = 1; riga <= n; ++riga)
    if (const RigaRiepilogo* r = RigaGriglia(riga); r != nullptr && r->Numero > 0)
      righe.push_back(riga);
  std::set<std::tuple<int, int, int>> fatti;
  for (std::size_t k = 0; k < righe.size(); ++k) {
    const RigaRiepilogo* r = RigaGriglia(righe[k]);
    // One document can fill several rows. The key of year, series and number lets only the first
    // of them through, so a document on three rows is duplicated once.
    if (r == nullptr || !fatti.insert({r->Anno, r->Bollettario, r->Numero}).second) continue;
    // TrasferisciDocumentoRiga takes its document from the current row, so the cell has to move
    // first. The column is kept, but never below 1.
    JvSg1v->setCurrentCell(righe[k], std::max(JvSg1v->currentColumn(), 1));
    // With false the list isn't rebuilt, so the row numbers collected above stay valid until the
    // loop ends.
    TrasferisciDocumentoRiga(2, serieDest, 0, false);
  }
  Button_RivisClick();
  // The position is restored, not the document: after the refresh the same row may show another
  // one. The test covers a list that has become shorter.
  if (corrente > 0 && corrente < JvSg1v->rowCount()) JvSg1v->setCurrentCell(corrente, 1);
}

// Deletes the current row's document, or with soloAggiornamenti only the updates it made
// elsewhere. ricarica chooses between a reload from the store and the removal of the rows from the
// list in memory, which CancellaTuttiRiepilogo uses between one document and the next.
void TFormRiepil::CancellaDocumentoRiga(bool soloAggiornamenti, bool ricarica) {
  const int riga = JvSg1v->currentRow();
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0 || r->Anno <= 0) return;
  // The key is copied out of the row because it is still needed after the deletion, to find the
  // rows that have to go.
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  const bool fattura = tipo_ == 1 || tipo_ == 5;
  const bool ddt = tipo_ == 2 || tipo_ == 6;
  // Types other than invoices and delivery notes are confirmed here, with number and name. For
  // those two this method asks nothing itself and passes the request to their own services.
  if (!soloAggiornamenti && !fattura && !ddt &&
      !ConfermaTradotto(QStringLiteral("Confermi la cancellazione del documento N.") +
                        QString::number(numero) + QStringLiteral(" di ") + r->Nome))
    return;
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // For the remaining types a request for the updates alone calls no service, as they have no
  // updates to undo; the menu hides that entry for them.
  if (fattura)
    ServiziRiepiloghi().CancellaFattura(tipo_, soloAggiornamenti, true, numero, anno, serie);
  else if (ddt)
    ServiziRiepiloghi().CancellaDdt(tipo_, soloAggiornamenti, true, numero, anno, serie);
  else if (!soloAggiornamenti)
    ServiziRiepiloghi().CancellaDocumenti(tipo_, anno, serie, numero, numero);
  // The rows of the document leave the list; a reload shows what the store now holds.
  std::vector<int> restano;
  // mostrate_ holds indexes into righe_, so the filter compares the full key of the row behind
  // each index and drops all the rows of the document, not just the current one.
  for (const int i : mostrate_) {
    const RigaRiepilogo& x = righe_[static_cast<std::size_t>(i)];
    if (x.Anno == anno && x.Bollettario == serie && x.Numero == numero) continue;
    restano.push_back(i);
  }
  // Without a reload only the list of indexes is replaced. righe_ keeps its size and order, so the
  // indexes that remain still point to the right rows.
  if (ricarica) {
    Button_RivisClick();
  } else {
    mostrate_ = std::move(restano);
    MostraRighe();
  }
  if (autoRiv) Timer_AutoRiv->start();
}

// Applies one operation to each listed document: 0 deletes, 1 deletes only the updates, 2 changes
// the mark of Button_Tr and any other value that of Button_Ev. The work is done by the methods for
// a single row, after moving the current cell.
void TFormRiepil::CancellaTuttiRiepilogo(int operazione) {
  QString azione;
  switch (operazione) {
    case 0:
      azione = QStringLiteral("cancellazione di");
      break;
    case 1:
      azione = QStringLiteral("cancellazione degli aggiornamenti su");
      break;
    case 2:
      azione = QStringLiteral("modifica di \"") + Button_Tr->text() + QStringLiteral("\" su");
      break;
    default:
      azione = QStringLiteral("modifica di \"") + Button_Ev->text() + QStringLiteral("\" su");
      break;
  }
  const int n = static_cast<int>(mostrate_.size());
  if (n == 0) return;
  // With five documents and operation 0 the question reads "Continuo con la cancellazione di tutti
  // i 5 documenti". A refusal leaves everything as it was.
  if (!ConfermaSePiuDiTre(n, QStringLiteral("Continuo con la ") + azione +
                                 QStringLiteral(" tutti i ") + QString::number(n) +
                                 QStringLiteral(" documenti")))
    return;
  const int corrente = JvSg1v->currentRow();
  // The documents as listed now: each once, whatever the deletions do to the grid.
  std::vector<RigaRiepilogo> documenti;
  // The rows are copied by value, since each deletion changes mostrate_ and the last one reloads
  // the list: pointers or row numbers taken here wouldn't survive the loop.
  std::set<std::tuple<int, int, int>> visti;
  for (const int i : mostrate_) {
    const RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    if (r.Numero > 0 && visti.insert({r.Anno, r.Bollettario, r.Numero}).second)
      documenti.push_back(r);
  }
  // Looks for the document again by its key, because the rows below a deleted one have moved up.
  // It makes the first matching row current and returns false if the document is no longer listed.
  const auto vaiA = [this](const RigaRiepilogo& d) {
    for (std::size_t k = 0; k < mostrate_.size(); ++k) {
      const RigaRiepilogo& x = righe_[static_cast<std::size_t>(mostrate_[k])];
      if (x.Anno == d.Anno && x.Bollettario == d.Bollettario && x.Numero == d.Numero) {
        JvSg1v->setCurrentCell(static_cast<int>(k) + 1, std::max(JvSg1v->currentColumn(), 1));
        return true;
      }
    }
    return false;
  };
  for (std::size_t k = 0; k < documenti.size(); ++k) {
    if (!vaiA(documenti[k])) continue;
    // Only the last document asks for a reload from the store. The ones before it just leave the
    // list in memory, which saves a full read for each document.
    const bool ultima = k + 1 == documenti.size();
    if (operazione == 0 || operazione == 1)
      CancellaDocumentoRiga(operazione == 1, ultima);
    else if (operazione == 2)
      ImpostaSegnoTrasferito(true, false);  // the mark of "Button_Tr" on this document only
    else
      ImpostaSegnoTrasferito(false, false);  // that of "Button_Ev"
  }
  // The two mark operations ran without a refresh and need one here; the deletions reload through
  // their last document.
  if (operazione >= 2) Button_RivisClick();
  if (corrente > 0 && corrente < JvSg1v->rowCount()) JvSg1v->setCurrentCell(corrente, 1);
}

// --- E-invoice actions.

void TFormRiepil::EseguiAzioneRiepilogo(int azione) {
  // Runs an e-invoice action on the current row's document and then brings the result back into
  // the list. Action 8 sends, 3 opens the data window, and other codes go on to ApriFirmaInvioXml
  // unchanged.
  const int riga = JvSg1v->currentRow();
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0) return;
  // The key is kept in local values because it is used again after the windows have closed, to
  // read the document once more and to find its rows.
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // The windows work on the row's document, read whole.
  std::optional<Documento> letto = LeggiDocumento(tipo_, anno, serie, numero);
  // If the document can't be read or access to it is refused, no window opens. The method still
  // goes on to the second reading and to the restart of the timer.
  if (letto && AccessoDocumento(letto->Testata.REC)) {
    Documento& doc = *letto;
    if (azione == 8) {
      // ContabilizzaInPec decides the route of the sending: through the print window, which
      // receives the document already read, or directly with InviaXmlDoc.
      if (ContabilizzaInPec)
        ApriStampaDocumentiAnno(tipo_, anno, numero, 4, nullptr, 1, &doc);
      else
        InviaXmlDoc(doc);
    } else if (azione == 3) {
      // Sales: the phases and preservation of the issued e-invoice; purchases: the data of
      // the received one.
      if (DocDiVendita(tipo_))
        ApriDatiEmissioneXml(doc);
      else
        ApriDatiAcquistoXml(doc);
    } else {
      ApriFirmaInvioXml(doc, azione);
    }
  }
  // The row takes what the called window wrote into the document.
  if (std::optional<Documento> doc = LeggiDocumento(tipo_, anno, serie, numero)) {
    // A second reading is used rather than doc, so that the row shows what is in the store and not
    // the copy the windows worked on.
    const Rec_TestFatt2v& t = doc->Testata.REC;
    const RigaRiepilogo nuova = RigaDaTestata(t, numero, anno, serie);
    // The loop runs over righe_ and not mostrate_, so rows that are filtered out at the moment are
    // updated too. Only the fields listed here are replaced: a further field that the windows can
    // change must be added, either straight from the header or through RigaDaTestata.
    for (RigaRiepilogo& x : righe_) {
      if (x.Anno != anno || x.Bollettario != serie || x.Numero != numero) continue;
      x.StampatoDoc3 = t.StampatoDoc3;
      x.StatoFE = t.StatoFE;
      x.FileXml = t.nf_Xml;
      x.TrasfIncass = t.TrasfIncass;
      x.ScaricatoMag = t.ScaricatoMag;
      x.FatturaPa = nuova.FatturaPa;
      x.TipoFE = nuova.TipoFE;
      x.FESemplificata = nuova.FESemplificata;
      x.FileSdi = nuova.FileSdi;
      x.ConsegnaSdi = nuova.ConsegnaSdi;
      x.DataConsSdi = nuova.DataConsSdi;
    }
    // The grid has to be told that its source changed. This redraws the values without reading the
    // list again, so the order of the rows is kept.
    JvSg1v->Modello().RinnovaFonte();
  }
  if (autoRiv) Timer_AutoRiv->start();
}

// --- Named column sets.

void TFormRiepil::SalvaColonneConNome() {
  // Saving and reading use the same "~32" and differ in the eighth argument, true here and false
  // in LeggiColonneConNome. Both must keep the same mark, or a saved set wouldn't be found among
  // those offered for reading.
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(),
                                              QStringLiteral("~32"), QString(), QString(),
                                              QString(), true, false, false);
  if (file.isEmpty()) return;
  SaveColAttive(SpunteColonne(), file);
}

// The counterpart of SalvaColonneConNome: an empty name means that nothing was chosen, and the
// present columns stay ticked as they are.
void TFormRiepil::LeggiColonneConNome() {
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(),
                                              QStringLiteral("~32"), QString(), QString(),
                                              QString(), false, false, false);
  if (file.isEmpty()) return;
  ImpostaSpunteColonne(LoadColAttive(file));
}

// --- Agents' commissions.

void TFormRiepil::CreaPaginaProvvigioni() {
  // Builds the commission page in a fixed order: controls, lists, signals, stored choices, and
  // last the visibility. The handlers can already run while the choices are loaded, so each
  // control they touch has to exist before that.
  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("TabSheet5_ProvAg"));
  auto* gruppo = CreaControllo<QGroupBox>(
      pagina, "GroupBox_Provv",
      QStringLiteral(" Calcolo e inizializzazione della colonna Provvigione "));
  const bool vendita = tipo_ >= 1 && tipo_ <= 4;
  // The position of an entry is its meaning: the index is compared with the Provv constants,
  // passed on as Fonte and kept in the settings. An entry inserted in the middle would change the
  // sense of the choices already saved.
  RadioGroup3 = new platform::GruppoRadio(
      gruppo, "RadioGroup3", QStringLiteral("  provvigione in % "),
      {QStringLiteral("fissa"), vendita ? QStringLiteral("sui clienti") : QStringLiteral("sui fornitori"),
       QStringLiteral("sui prodotti"), QStringLiteral("degli agenti"),
       QStringLiteral("sulla testata doc."), QStringLiteral("sul dettaglio doc.")});
  RadioGroup3->ImpostaItemIndex(0);
  RadioGroup4 = new platform::GruppoRadio(gruppo, "RadioGroup4", QString(),
                                          {QStringLiteral("Agente"), QStringLiteral("Sub-Agente")});
  RadioGroup4->ImpostaItemIndex(0);
  Label27 = CreaControllo<QLabel>(gruppo, "Label27", QStringLiteral("percentuale"));
  Edit3_Provvg = CreaControllo<QLineEdit>(gruppo, "Edit3_Provvg", QStringLiteral("0"));
  auto* Label26 = CreaControllo<QLabel>(gruppo, "Label26", QStringLiteral("%"));
  auto* base = CreaControllo<QLabel>(gruppo, "Label29", QStringLiteral("calcolata su"));
  RadioButton1_Imp = CreaControllo<QRadioButton>(gruppo, "RadioButton1_Imp",
                                                 QString::fromUtf8("l’Imponibile del documento"));
  RadioButton2_Peso =
      CreaControllo<QRadioButton>(gruppo, "RadioButton2_Peso", QStringLiteral("il Peso totale"));
  RadioButton1_Imp->setChecked(true);
  CheckBox_Prov = CreaControllo<QCheckBox>(
      gruppo, "CheckBox_Prov",
      QStringLiteral("sulla differenza fra Prezzo di Vendita e Prezzo Minimo"));
  CheckBox_NoSp = CreaControllo<QCheckBox>(
      gruppo, "CheckBox_NoSp",
      QStringLiteral("solo sugli importi delle righe (senza sconti, spese e trasporto)"));
  CheckBox_Inc =
      CreaControllo<QCheckBox>(gruppo, "CheckBox_Inc", QStringLiteral("solo le somme Incassate"));
  Label28 = CreaControllo<QLabel>(gruppo, "Label28");
  ComboBox2_Riga = CreaControllo<QComboBox>(gruppo, "ComboBox2_Riga");
  ComboBox2_ColAgg = CreaControllo<QComboBox>(gruppo, "ComboBox2_ColAgg");
  ComboBox3_Riga = CreaControllo<QComboBox>(gruppo, "ComboBox3_Riga");
  auto* Label30 = CreaControllo<QLabel>(gruppo, "Label30",
                                        QStringLiteral(" provvigione fissa da aggiungere "));
  // The "none" entry takes index 0, so field 1 has index 1 and the index can be used as the field
  // number without conversion. The list of row columns follows the same rule.
  ComboBox2_Riga->addItem(QStringLiteral("< Nessuna >"));
  ComboBox3_Riga->addItem(QStringLiteral("< Nessuna >"));
  // The type's additional header fields by name (a field with no name by its number), and
  // the additional row columns by their labels: the item index stays the field or column.
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    const QString nome = NomeDatoAggiuntivo[n].trimmed();
    const QString voce = nome.isEmpty() ? QString::number(n) : nome;
    ComboBox2_Riga->addItem(voce);
    ComboBox3_Riga->addItem(voce);
  }
  ComboBox2_ColAgg->addItem(QStringLiteral("< Nessuna >"));
  for (int n = 1; n <= NumColonneAggDoc; ++n)
    ComboBox2_ColAgg->addItem(EtichettaColonnaAgg(QStringLiteral("Colonna agg. "), n));
  auto* JvXPButton4 = CreaControllo<QPushButton>(gruppo, "JvXPButton4", QStringLiteral("Calcola"));
  auto* Button_StProvv =
      CreaControllo<QPushButton>(gruppo, "Button_StProvv", QStringLiteral("Stampa"));
  Button_Liqu = CreaControllo<QPushButton>(gruppo, "Button_Liqu", QStringLiteral("Liquidate"));
  Button_NoLiqu =
      CreaControllo<QPushButton>(gruppo, "Button_NoLiqu", QStringLiteral("da Liquidare"));
  // The two settlement buttons work through the final phase of the document, so they are offered
  // only where phases are in use.
  Button_Liqu->setVisible(FasiLavorazione > 0);
  Button_NoLiqu->setVisible(FasiLavorazione > 0);
  auto* Button_Sav2 = CreaControllo<QPushButton>(gruppo, "Button_Sav2", QStringLiteral("Salva"));
  Label_TotProvvg1 = CreaControllo<QLabel>(gruppo, "Label_TotProvvg1");
  platform::LayoutFinestra(
      gruppo, {LayoutRiga({RadioGroup3, RadioGroup4}),
               LayoutRiga({Label27, Edit3_Provvg, Label26, Elastico{}}),
               LayoutRiga({base, RadioButton1_Imp, RadioButton2_Peso, Elastico{}}), CheckBox_Prov,
               CheckBox_NoSp, CheckBox_Inc,
               LayoutRiga({Label28, ComboBox2_Riga, ComboBox2_ColAgg, Elastico{}}),
               LayoutRiga({Label30, ComboBox3_Riga, Elastico{}}),
               LayoutRiga({JvXPButton4, Button_StProvv, Button_Liqu, Button_NoLiqu, Button_Sav2,
                           Elastico{}}),
               Label_TotProvvg1});
  platform::LayoutFinestra(pagina, {gruppo, Elastico{}});
  PageControl1->addTab(pagina, QStringLiteral("Provvigione Agenti"));

  // The values are computed first and the visible columns set up afterwards. The argument true
  // lets the calculation report its errors.
  connect(JvXPButton4, &QPushButton::clicked, this, [this] {
    CalcolaColonnaProvvigioni(true);
    MostraColonneVisibili();
  });
  connect(Button_StProvv, &QPushButton::clicked, this, [this] { StampaRiepilogoMostrato(false); });
  connect(Button_Liqu, &QPushButton::clicked, this, [this] { LiquidaProvvigioniTutti(true); });
  connect(Button_NoLiqu, &QPushButton::clicked, this, [this] { LiquidaProvvigioniTutti(false); });
  connect(Button_Sav2, &QPushButton::clicked, this, &TFormRiepil::Button_Sav1Click);
  // The percentage is rewritten in the program's number format when the field is left or Enter is
  // pressed, not at each key, which would disturb the typing.
  connect(Edit3_Provvg, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit3_Provvg->text(), CodFormatoPerc, false, testo);
    Edit3_Provvg->setText(testo);
  });
  connect(RadioGroup3, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaComandiProvvigioni(); });
  connect(RadioGroup4, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaComandiProvvigioni(); });
  connect(CheckBox_Prov, &QCheckBox::toggled, this, [this] { AggiornaComandiProvvigioni(); });
  // The choices kept in the summary's settings file.
  const ImpostazioniRiepilogo& i = impostazioni_;
  // Stored values are brought into the valid range before use: a source of 9 becomes 5, the last
  // entry.
  RadioGroup3->ImpostaItemIndex(LimitaValore(i.FontePercentuale, 0, 5));
  RadioGroup4->ImpostaItemIndex(LimitaValore(i.AgenteOSub, 0, 1));
  Edit3_Provvg->setText(i.PercProvvigione.isEmpty() ? QStringLiteral("0") : i.PercProvvigione);
  RadioButton2_Peso->setChecked(i.BasePeso);
  // Both buttons are set because Qt doesn't let a checked exclusive button be unchecked by itself:
  // when the base isn't the weight, it is this call that makes the change.
  RadioButton1_Imp->setChecked(!i.BasePeso);
  CheckBox_Inc->setChecked(i.SoloIncassati);
  // The program setting can switch the margin on even if the summary's own choice is off.
  CheckBox_Prov->setChecked(i.ProvvigioneSuMargine || ProvvigioneSuMargineOk);
  CheckBox_NoSp->setChecked(i.SoloImportiRighe);
  // The limit depends on the type's parameters: a saved field 12 becomes 8 where only eight
  // additional fields are defined.
  ComboBox2_Riga->setCurrentIndex(LimitaValore(i.CampoPercentuale, 0, NumDomandeDoc));
  ComboBox3_Riga->setCurrentIndex(LimitaValore(i.CampoImporto, 0, NumDomandeDoc));
  ComboBox2_ColAgg->setCurrentIndex(LimitaValore(i.ColonnaPercentuale, 0, NumColonneAggDoc));
  AggiornaComandiProvvigioni();
}

// Copies the page's choices into impostazioni_ and writes no file itself. If the page was never
// created the stored values stay untouched.
void TFormRiepil::SalvaImpostazioniProvvigioni() {
  if (RadioGroup3 == nullptr) return;
  ImpostazioniRiepilogo& i = impostazioni_;
  // Qt-style lists give -1 when nothing is selected; it is kept as 0, the first entry, here and in
  // the fields below.
  i.FontePercentuale = std::max(RadioGroup3->ItemIndex(), 0);
  i.AgenteOSub = std::max(RadioGroup4->ItemIndex(), 0);
  i.PercProvvigione = Edit3_Provvg->text();
  i.BasePeso = RadioButton2_Peso->isChecked();
  i.BaseImponibile = !i.BasePeso;
  i.SoloIncassati = CheckBox_Inc->isChecked();
  i.ProvvigioneSuMargine = CheckBox_Prov->isChecked();
  i.SoloImportiRighe = CheckBox_NoSp->isChecked();
  i.CampoPercentuale = std::max(ComboBox2_Riga->currentIndex(), 0);
  i.CampoImporto = std::max(ComboBox3_Riga->currentIndex(), 0);
  i.ColonnaPercentuale = std::max(ComboBox2_ColAgg->currentIndex(), 0);
}

// Shows the controls that suit the chosen source and options. It changes visibility and captions,
// never the values, so a hidden box can still be ticked; OpzioniPaginaProvvigioni takes account of
// that. It returns at once when the page doesn't exist.
void TFormRiepil::AggiornaComandiProvvigioni() {
  if (RadioGroup3 == nullptr) return;
  const int fonte = RadioGroup3->ItemIndex();
  const bool fissa = fonte == ProvvFissa;
  Label27->setVisible(fissa);
  Edit3_Provvg->setVisible(fissa);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label26"))) l->setVisible(fissa);
  // The choice between agent and sub-agent matters only for these three sources. The fourth
  // entry's text follows that choice.
  RadioGroup4->setVisible(fonte == ProvvSuiClienti || fonte == ProvvSuiProdotti ||
                          fonte == ProvvDegliAgenti);
  RadioGroup3->Pulsante(ProvvDegliAgenti)
      ->setText(RadioGroup4->ItemIndex() == 1 ? QStringLiteral("dei sub-agenti")
                                              : QStringLiteral("degli agenti"));
  // The margin calculation and the restriction to row amounts exclude each other: ticking the
  // first hides the second, which then counts as off.
  CheckBox_NoSp->setVisible(!CheckBox_Prov->isChecked());
  const bool incassi = colonne_.Incassi;
  // Without the receipts columns these options disappear, and OpzioniPaginaProvvigioni then uses
  // neither the weight nor the restriction to collected sums, even if they are still ticked.
  RadioButton1_Imp->setVisible(incassi);
  RadioButton2_Peso->setVisible(incassi);
  CheckBox_Inc->setVisible(incassi);
  Label28->setVisible(fonte == ProvvSullaTestata || fonte == ProvvSulDettaglio);
  if (fonte == ProvvSullaTestata) {
    Label28->setText(QStringLiteral("riga aggiuntiva con provvigione"));
    Label28->setToolTip(QStringLiteral(
        "Indica la riga aggiuntiva della testata documento contenente la percentuale di "
        "provvigione per il singolo documento"));
  } else if (fonte == ProvvSulDettaglio) {
    Label28->setText(QStringLiteral("colonna aggiuntiva con provvigione"));
    Label28->setToolTip(QStringLiteral(
        "Indica la colonna aggiuntiva del dettaglio documento contenente la percentuale di "
        "provvigione per il singolo articolo"));
  }
  ComboBox2_Riga->setVisible(fonte == ProvvSullaTestata);
  ComboBox2_ColAgg->setVisible(fonte == ProvvSulDettaglio);
}

// Turns the page into the options of the calculation. When the page wasn't created it returns the
// default options, so the calculation can be called all the same.
OpzioniProvvigioni TFormRiepil::OpzioniPaginaProvvigioni() const {
  OpzioniProvvigioni o;
  if (RadioGroup3 == nullptr) return o;
  o.Fonte = std::max(RadioGroup3->ItemIndex(), 0);
  o.SubAgente = RadioGroup4->ItemIndex() == 1;
  o.PercentualeFissa = Edit3_Provvg->text();
  // The test is isHidden and not isVisible on purpose: a control on a tab that isn't in front is
  // not visible to Qt, yet it isn't hidden. With isVisible the options would be lost whenever
  // another page is open. CheckBox_Prov needs no such test because AggiornaComandiProvvigioni
  // never hides it.
  o.BasePeso = !RadioButton2_Peso->isHidden() && RadioButton2_Peso->isChecked();
  o.Margine = CheckBox_Prov->isChecked();
  o.SoloRighe = !CheckBox_NoSp->isHidden() && CheckBox_NoSp->isChecked();
  o.SoloIncassato = !CheckBox_Inc->isHidden() && CheckBox_Inc->isChecked();
  o.CampoTestata = std::max(ComboBox2_Riga->currentIndex(), 0);
  o.ColonnaRiga = std::max(ComboBox2_ColAgg->currentIndex(), 0);
  o.CampoFisso = std::max(ComboBox3_Riga->currentIndex(), 0);
  return o;
}

// Computes the commissions of the listed rows and shows their total. avvisa governs the
// calculation's error messages, so a caller can recompute without them.
void TFormRiepil::CalcolaColonnaProvvigioni(bool avvisa) {
  std::vector<RigaRiepilogo*> righe;
  righe.reserve(mostrate_.size());
  // The calculation gets pointers to the rows in righe_ and not copies, so what it writes appears
  // in the list. righe_ must not grow or be replaced while the pointers are in use.
  for (const int i : mostrate_) righe.push_back(&righe_[static_cast<std::size_t>(i)]);
  const platform::CursoreAttesaGuardia attesa;
  // The qo:: prefix is required: inside the class the bare name would mean this very method.
  const EsitoProvvigioni esito = qo::CalcolaColonnaProvvigioni(tipo_, OpzioniPaginaProvvigioni(), righe);
  // When nothing was calculated the old total stays on the page. A calculation that succeeded can
  // still carry a message, shown just below.
  if (!esito.Calcolato) {
    if (avvisa) ErroreTradotto(esito.Errore);
    return;
  }
  if (avvisa && !esito.Errore.isEmpty()) ErroreTradotto(esito.Errore);
  Label_TotProvvg1->setText(
      EtichettaTotaleProvvigioni(esito.Totale, esito.Liquidato, FasiLavorazione > 0));
  if (Label_TotProvvg2 != nullptr)
    Label_TotProvvg2->setText(QStringLiteral("  ") + Label_TotProvvg1->text());
  JvSg1v->Modello().RinnovaFonte();
  // This message doesn't depend on avvisa, and it comes after the refresh, so the user sees the
  // figures it refers to.
  if (esito.DatiErrati) ErroreTradotto(QStringLiteral("Dati numerici errati"));
}

// Registers the commissions of the current row's document and returns true only if something was
// recorded; CalcolaProvvigioniTutti counts on that. A missing document, refused access or a
// negative answer gives false.
bool TFormRiepil::RegistraProvvigioniDocumento() {
  const int riga = JvSg1v->currentRow();
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0 || r->Anno <= 0) return false;
  // batchProvvigioni_ suppresses this question and the closing messages. The answer "Tutti" sets
  // it too, and this method doesn't clear it, so the following documents go on without being asked
  // about.
  if (!batchProvvigioni_) {
    const int risposta = PoniDomanda(
        QStringLiteral("Calcolo Provvigione Agenti"),
        QStringLiteral("Confermi il calcolo della provvigione sul documento N. ") +
            QString::number(r->Numero),
        true, false);
    if (risposta == RispostaTutti)
      batchProvvigioni_ = true;
    else if (risposta != RispostaSi)
      return false;
  }
  std::optional<Documento> letto = LeggiDocumento(tipo_, r->Anno, r->Bollettario, r->Numero);
  if (!letto || !AccessoDocumento(letto->Testata.REC)) return false;
  Documento& doc = *letto;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The sign brings the total of a credit note to the sign of its payment: with a total of 200 and
  // a payment of -50 the share is -50 / -200 = 0.25.
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  double quota = 1;
  // The question appears only for a part payment, when the two amounts differ in absolute value.
  // With 250 received out of 1000 the share becomes 0.25; otherwise it stays 1, the whole
  // document. The last test prevents a division by a zero total.
  if (t.ImpIncasso != 0 && std::fabs(t.TOT_FATTURA) - std::fabs(t.ImpIncasso) != 0 &&
      ConfermaTradotto(QString::fromUtf8("Vuoi il calcolo delle provvigioni sull’acconto")) &&
      t.TOT_FATTURA != 0)
    quota = t.ImpIncasso / (segno * t.TOT_FATTURA);
  // One letter for each type from 1 to 7: type 3 gives "O." followed by the printed number. The
  // limit keeps the index within the seven letters.
  static const char kLettere[] = "FDOPUQR";
  const QString etichetta = QString(QChar::fromLatin1(kLettere[LimitaValore(tipo_, 1, 7) - 1])) +
                            u'.' + NumeroDocStampa(t);
  const QString parte = QStringLiteral("Cl:") + NomeIntestatarioDoc(t);
  const QString nota = QStringLiteral("-Registrato Manualmente");
  // The sub-agent's and the agent's entries are one act: both or neither.
  AttoUnico atto(QStringLiteral("Provvigioni del documento N. ") + NumeroDocStampa(t));
  // The text of the result is read from the global TestoProvvigione after each call, so the first
  // one has to be saved before the second call runs.
  RegistraProvvigioneAgente(doc, false, GiornoLavoro, MeseLavoro, quota, AnnoLavoro, nota,
                            etichetta, parte);
  QString sub = TestoProvvigione;
  // Once the first entry has failed the act can't be completed, so the second isn't attempted.
  if (!AttoFallito())
    RegistraProvvigioneAgente(doc, true, GiornoLavoro, MeseLavoro, quota, AnnoLavoro, nota,
                              etichetta, parte);
  QString agente = TestoProvvigione;
  // If the act isn't concluded neither entry holds, and the texts are emptied. The message then
  // says that nothing was settled and the method returns false.
  if (!atto.Concludi()) sub = agente = QString();
  const QString esito = sub + u' ' + agente;
  if (!batchProvvigioni_) {
    if (esito.trimmed().isEmpty())
      MostraTradotto(QStringLiteral("Nessuna provvigione liquidata"));
    else
      MostraTradotto(QStringLiteral("Riepilogo provvigione calcolata: ") + u'\n' + esito);
  }
  return !esito.trimmed().isEmpty();
}

// Without the tick for all documents it handles the current row only, with the questions of
// RegistraProvvigioniDocumento. With it, one confirmation covers the whole list.
void TFormRiepil::CalcolaProvvigioniTutti() {
  if (!CheckBox_ProvAll->isChecked()) {
    RegistraProvvigioniDocumento();
    return;
  }
  if (!ConfermaTradotto(QStringLiteral(
          "Confermi il calcolo della provvigione su tutti i documenti contenuti nel riepilogo")))
    return;
  // Set before the loop so that the documents aren't confirmed one by one and show no single
  // result; it is cleared right after the loop, which brings the questions back for later calls.
  batchProvvigioni_ = true;
  int conta = 0;
  const int corrente = JvSg1v->currentRow();
  const int n = static_cast<int>(mostrate_.size());
  for (int riga = 1; riga <= n; ++riga) {
    // RegistraProvvigioniDocumento works on the current row, so each row is made current first;
    // the user's row is restored at the end.
    JvSg1v->setCurrentCell(riga, std::max(JvSg1v->currentColumn(), 1));
    if (RegistraProvvigioniDocumento()) ++conta;
  }
  batchProvvigioni_ = false;
  if (corrente > 0 && corrente < JvSg1v->rowCount()) JvSg1v->setCurrentCell(corrente, 1);
  if (conta > 0)
    MostraTradotto(QStringLiteral("Provvigione calcolata su: ") + QString::number(conta) +
                   QStringLiteral(" doc."));
  else
    MostraTradotto(QStringLiteral("Nessuna provvigione liquidata"));
}

// Sets or removes the settlement on the listed documents by repeating the phase command of the
// window on each of them, after a single confirmation.
void TFormRiepil::LiquidaProvvigioniTutti(bool liquida) {
  if (!ConfermaTradotto(QStringLiteral("Confermi ") +
                        (liquida ? QStringLiteral("la") : QStringLiteral("l'annullamento della")) +
                        QStringLiteral(" liquidazione della provvigione su tutti i documenti "
                                       "contenuti nel riepilogo")))
    return;
  // Button_FasicClick takes no arguments: the wanted state is in CheckBox_Fine and the document in
  // the current row, so both have to be set before it is called.
  CheckBox_Fine->setChecked(liquida);
  const int corrente = JvSg1v->currentRow();
  int conta = 0;
  // Each document once, in the order shown.
  std::set<std::tuple<int, int, int>> visti;
  const int n = static_cast<int>(mostrate_.size());
  for (int riga = 1; riga <= n; ++riga) {
    const RigaRiepilogo* r = RigaGriglia(riga);
    if (r == nullptr || r->Numero <= 0 || !visti.insert({r->Anno, r->Bollettario, r->Numero}).second)
      continue;
    // The state before the command is kept in order to count real changes. With ten documents of
    // which four were already settled, the final message says 6.
    const bool prima = r->FaseFine;
    JvSg1v->setCurrentCell(riga, std::max(JvSg1v->currentColumn(), 1));
    Button_FasicClick();
    // The row is fetched again because the command may have renewed the list, and the earlier
    // pointer is no longer to be relied on.
    const RigaRiepilogo* dopo = RigaGriglia(riga);
    if (dopo != nullptr && dopo->FaseFine != prima) ++conta;
  }
  if (corrente > 0 && corrente < JvSg1v->rowCount()) JvSg1v->setCurrentCell(corrente, 1);
  if (conta > 0)
    MostraTradotto(QStringLiteral("Provvigione ") +
                   (liquida ? QStringLiteral("liquidate") : QStringLiteral("annullate")) +
                   QStringLiteral(" su: ") + QString::number(conta) + QStringLiteral(" doc."));
  else
    MostraTradotto(QStringLiteral("Nessuna provvigione ") +
                   (liquida ? QStringLiteral("liquidata") : QStringLiteral("annullata")));
}

}  // namespace qo
