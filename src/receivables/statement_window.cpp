/*
 * Shows the statement of a customer or supplier in a modal window, with the full grid, a view by
 * year and the details of the documents referred to. The entry routines load the statement into
 * the global ListaEstrConto and RiempiDaLista copies it into JvSg; from then on the grid is the
 * working copy, and the year view, the totals and the save read it from there. Closing the window
 * only records whether a save was requested, and MostraFinestraEstrattoConto then carries it out.
 * Because the list is global, one statement at a time is loaded, shown, saved and freed, in that
 * order.
 */
#include "receivables/statement_window.h"

#include "receivables/installed_services.h"
#include "receivables/statement_index.h"
#include "receivables/statements.h"
#include "receivables/statements_ledger.h"

#include "cashjournal/registration_numbers.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/grid_print.h"
#include "printing/text/text_print.h"
#include "receivables/registry_receivables.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/services/mail_reference.h"
#include "registry/services/registry_services.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

// A null archive, like one of another type, is treated as suppliers.
bool Clienti(const RecArchivio* a) { return a != nullptr && a->TipoArc7 == AClienti7; }

QString TitoloEC(const RecArchivio* a) {
  return Clienti(a) ? QStringLiteral("Estratto Conto Cliente")
                    : QStringLiteral("Estratto Conto Fornitore");
}

// ListaEstrConto swapped with a list for a routine that works on the global list.
template <typename F>
void SuLista(QList<NodoEstrConto>& lista, F&& f) {
  // What f leaves in ListaEstrConto becomes the new content of lista, and the statement that was
  // loaded is then put back. The lists are moved rather than copied, so f must not expect to find
  // the loaded statement in the global.
  QList<NodoEstrConto> salvata = std::move(ListaEstrConto);
  ListaEstrConto = std::move(lista);
  f();
  lista = std::move(ListaEstrConto);
  ListaEstrConto = std::move(salvata);
}

}  // namespace

// --- The year view.

ImportiAnnoEC CalcolaImportiAnnoEC(const QList<NodoEstrConto>& movimenti, bool perDocumento) {
  // Index 0 is the working year, 1 to 10 are the years before it and 11 gathers the older ones.
  // The whole credit is pooled and then pays the oldest debit first. With AnnoLavoro 2026, debits
  // of 100 in 2024 and 200 in 2025 and a credit of 150, 2024 is closed, 50 is left over and 2025
  // stays open for 150.
  ImportiAnnoEC r;
  double credito = 0.0;
  for (const NodoEstrConto& n : movimenti) {
    // The document's year counts only when it is asked for and present; otherwise the year of the
    // movement is used.
    const int anno = perDocumento && n.Mov.AnnoDoc > 0 ? n.Mov.AnnoDoc : n.Mov.Anno;
    const int y = AnnoLavoro - anno;
    // A movement later than the working year is left out altogether, so its credit does not pay
    // older debits either.
    if (y < 0) continue;
    // With AnnoLavoro 2026 a movement of 2010 gives 16 and goes to index 11.
    const int i = std::min(y, 11);
    r.aperto[i] += n.Mov.Dare;
    r.dare[i] += n.Mov.Dare;
    r.avere[i] += n.Mov.Avere;
    credito += n.Mov.Avere;
  }
  // Running from 11 down to 0 is what makes the credit settle the oldest years first.
  for (int i = 11; i >= 0; --i) {
    if (r.aperto[i] <= credito) {
      credito -= r.aperto[i];
      r.aperto[i] = 0.0;
    } else {
      r.aperto[i] -= credito;
      credito = 0.0;
    }
  }
  // Credit left at the end means that index 0 was settled too, so its 0 is replaced by the surplus
  // as a negative open amount. A remainder within ZeroEC is taken as rounding and dropped.
  if (std::abs(credito) > ZeroEC) r.aperto[0] = -credito;
  return r;
}

QString VoceAnnoEC(const ImportiAnnoEC& importi, int i, int vista) {
  // The year is cut to two digits with a leading zero, so 2005 reads "05"; index 11 has no single
  // year and reads "Prec.".
  const QString testa = i < 11 ? QStringLiteral("%1").arg((AnnoLavoro - i) % 100, 2, 10,
                                                          QLatin1Char('0'))
                               : QStringLiteral("Prec.");
  // A year without amounts shows its name alone, with no brackets.
  if (importi.aperto[i] == 0.0 && importi.dare[i] == 0.0 && importi.avere[i] == 0.0) return testa;
  const int segno = SegnoSaldoEC();
  // The callers pass credits as positive and debits as negative; SegnoSaldoEC then turns them to
  // the sign in use for balances. Amounts within ZeroEC read "0", which avoids a signed zero.
  auto numero = [segno](double v) {
    return std::abs(v) <= ZeroEC ? QStringLiteral("0") : ImportoEC(v * segno);
  };
  QString v;
  switch (vista) {
    case 0: v = numero(-importi.aperto[i]); break;
    case 1: v = numero(-importi.dare[i]); break;
    case 2: v = numero(importi.avere[i]); break;
    default: {
      // The full view chains debit, credit and balance. With a sign of 1, a debit of 100 and a
      // credit of 40 read as -100, +40 and =-60. The plus is added by hand, except when the amount
      // already begins with a minus.
      QString credito = numero(importi.avere[i]);
      if (!credito.startsWith(u'-')) credito.prepend(u'+');
      v = numero(-importi.dare[i]) + credito + u'=' + numero(importi.avere[i] - importi.dare[i]);
    }
  }
  return testa + QStringLiteral(" [") + v + u']';
}

// Gives the movements to be listed for year i. View 0 keeps the documents still open with their
// partial amounts, view 1 drops the movements without debit, view 2 those without credit, and view
// 3 keeps both kinds.
QList<NodoEstrConto> MovimentiAnnoEC(const QList<NodoEstrConto>& movimenti, int i, int vista,
                                     bool perDocumento) {
  const int anno = AnnoLavoro - i;
  auto delAnno = [&](const Rec_EstrConto& m) {
    const int a = perDocumento && m.AnnoDoc > 0 ? m.AnnoDoc : m.Anno;
    return a == anno;
  };
  // The work is done on a copy, so the caller's movements keep their amounts and notes. The
  // grouping sees the whole list before the year filter, because a document and its payment can
  // fall in different years.
  QList<NodoEstrConto> lista = movimenti;
  if (vista == 0) SuLista(lista, [] { RaggruppaPerDocumento(); });
  QList<NodoEstrConto> risultato;
  for (NodoEstrConto n : lista) {
    if (!delAnno(n.Mov)) continue;
    if (vista == 0) {
      // Skips the rows without partial amounts and those whose partial debit and credit balance
      // within ZeroEC, which are settled.
      if ((n.AvereParz == 0.0 && n.DareParz == 0.0) ||
          std::abs(n.AvereParz - n.DareParz) <= ZeroEC)
        continue;
      // The comparison must come before the partial amounts overwrite the movement's own. A
      // movement with debit 100 and credit 0 whose partials are 100 and 40 is marked "Resto > "
      // and listed with 100 and 40.
      if (n.AvereParz != n.Mov.Avere || n.DareParz != n.Mov.Dare)
        n.Mov.Note = QStringLiteral("Resto > ") + n.Mov.Note;
      n.Mov.Avere = n.AvereParz;
      n.Mov.Dare = n.DareParz;
    } else if ((vista == 1 && n.Mov.Dare == 0.0) || (vista == 2 && n.Mov.Avere == 0.0)) {
      continue;
    }
    risultato.append(n);
  }
  return risultato;
}

// --- The window.

TFormEstCon::TFormEstCon(RecArchivio* archivio, ELEM* elemento, bool modificabile,
                         bool mostraDoc, bool mostraElemento, bool piuElementi)
    : FinestraModale(nullptr, "TFormEstCon", QStringLiteral("Estratto Conto")),
      Modificabile(modificabile),
      archivio_(archivio),
      elemento_(elemento) {
  // The order of construction matters: first the controls with their starting values, then the
  // tools and the layout, last the signals, so that setting a starting value does not run the
  // handlers. The archive and element pointers are kept, not copied, and must outlive the window.
  auto etichetta = [this](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  auto pulsante = [this](const char* nome, const QString& testo) {
    return CreaControllo<QPushButton>(this, nome, testo);
  };
  // The two grids have the same columns, so the same routines fill them and add them up. Row 0
  // holds the titles, and the other 100 rows are room for typing.
  JvSg = new platform::Griglia(this, "JvSg", NumColonneEC, 101, 1, 0);
  JvSg2 = new platform::Griglia(this, "JvSg2", NumColonneEC, 101, 1, 0);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* completo = new QWidget(PageControl1);
  completo->setObjectName(QStringLiteral("TabSheet_Comp"));
  platform::LayoutFinestra(completo, {JvSg});
  auto* perAnno = new QWidget(PageControl1);
  perAnno->setObjectName(QStringLiteral("TabSheet_Anno"));
  RadioGroup_Anno = new platform::GruppoRadio(perAnno, "RadioGroup_Anno", QStringLiteral("Anno"),
                                              {});
  RadioGroup_VisSaldo = new platform::GruppoRadio(
      perAnno, "RadioGroup_VisSaldo", QStringLiteral("Visualizza ..."),
      {QStringLiteral("le Partite Aperte"), QStringLiteral("solo il Dare"),
       QStringLiteral("solo l'Avere"), QStringLiteral("Dare e Avere")});
  RadioGroup_UsaData = new platform::GruppoRadio(
      perAnno, "RadioGroup_UsaData", QStringLiteral("Usa data ..."),
      {QStringLiteral("operazione"), QStringLiteral("documento")});
  QStringList anni;
  // Twelve blank entries, so that an index can be chosen now; TabSheet_AnnoShow puts in the texts
  // with the amounts.
  for (int i = 0; i < 12; ++i) anni << QString();
  RadioGroup_Anno->ImpostaVoci(anni);
  RadioGroup_Anno->ImpostaColonne(6);
  RadioGroup_Anno->ImpostaItemIndex(0);
  RadioGroup_VisSaldo->ImpostaItemIndex(3);
  auto* dettagli = new QWidget(PageControl1);
  dettagli->setObjectName(QStringLiteral("TabSheet_Dett"));
  JvSg3 = new platform::Griglia(dettagli, "JvSg3", 12, 101, 1, 0);
  JvSg3->ImpostaModifica(false);
  SpeedButton_Riv = CreaControllo<QPushButton>(dettagli, "SpeedButton_Riv",
                                               QStringLiteral("Rivisualizza"));
  CheckBox_Tutti = CreaControllo<QCheckBox>(dettagli, "CheckBox_Tutti", QStringLiteral("Tutti"));
  CheckBox4 = CreaControllo<QCheckBox>(dettagli, "CheckBox4", QStringLiteral("solo il "));
  BitBtn_OkDett = CreaControllo<QPushButton>(dettagli, "BitBtn_OkDett", QStringLiteral("OK"));
  BitBtn_AnnDett =
      CreaControllo<QPushButton>(dettagli, "BitBtn_AnnDett", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      dettagli, {platform::LayoutRiga({SpeedButton_Riv, CheckBox_Tutti, CheckBox4,
                                       platform::Elastico{}, BitBtn_OkDett, BitBtn_AnnDett}),
                 JvSg3});
  RadioGroup_UsaData->ImpostaItemIndex(1);
  platform::LayoutFinestra(
      perAnno, {platform::LayoutRiga({RadioGroup_Anno, RadioGroup_VisSaldo, RadioGroup_UsaData}),
                JvSg2});
  // The handler of currentChanged relies on this order: 0 full grid, 1 years, 2 document details.
  PageControl1->addTab(completo, QStringLiteral("Completo"));
  PageControl1->addTab(perAnno, QStringLiteral("Suddiviso per anno"));
  PageControl1->addTab(dettagli, QStringLiteral("Dettagli Doc."));

  BitBtn1 = pulsante("BitBtn1", QStringLiteral("&Salva"));
  BitBtn2 = pulsante("BitBtn2", QStringLiteral("Annulla"));
  BitBtn4_Canc = pulsante("BitBtn4_Canc", QStringLiteral("Cancella riga"));
  Button_InsRiga = pulsante("Button_InsRiga", QStringLiteral("Inserisci riga"));
  Button_Dupl = pulsante("Button_Dupl", QStringLiteral("Duplica"));
  Button_Dupl->setToolTip(QStringLiteral("Duplica la riga attiva"));
  Button_Azzera = pulsante("Button_Azzera", QStringLiteral("Azzera"));
  Button_su = pulsante("Button_su", QStringLiteral("Sposta su"));
  Button_giu = pulsante("Button_giu", QStringLiteral("Sposta Giù"));
  SpinEdit_NumR = CreaControllo<QSpinBox>(this, "SpinEdit_NumR");
  SpinEdit_NumR->setRange(1, 9999);
  BitBtn5_VisDoc = pulsante("BitBtn5_VisDoc", QStringLiteral("Visualizza doc."));
  BitBtn6_VisCli = pulsante("BitBtn6_VisCli", NomeElementoArchivio(archivio));
  BitBtn6_VisCli->setToolTip(QStringLiteral("Visualizza i dati del ") + BitBtn6_VisCli->text());
  BitBtn7 = pulsante("BitBtn7", QStringLiteral("Stampa"));
  BitBtn8_Copia = pulsante("BitBtn8_Copia", QStringLiteral("Copia"));
  BitBtn8_Copia->setToolTip(QStringLiteral("Copia Tutte le righe negli Appunti"));
  BitBtn9_Inc = pulsante("BitBtn9_Inc", QStringLiteral("Incolla"));
  BitBtn9_Inc->setToolTip(QStringLiteral("Incolla gli Appunti in coda"));
  Button_trov = pulsante("Button_trov", QStringLiteral("Trova"));
  Button_succ = pulsante("Button_succ", QStringLiteral("Trova successivo"));
  Button_Ordina = pulsante("Button_Ordina", QStringLiteral("Ordina"));
  RadioGroup_TipoSt =
      new platform::GruppoRadio(this, "RadioGroup_TipoSt", QStringLiteral("Tipo di Stampa"));
  RadioGroup_TipoSt->ImpostaVoci({QStringLiteral("Testo -> Word"), QStringLiteral("Tabellare")});
  RadioGroup_TipoSt->ImpostaColonne(2);
  RadioGroup_TipoSt->ImpostaItemIndex(EcTipoStampa ? 1 : 0);
  connect(RadioGroup_TipoSt, &platform::GruppoRadio::Cliccato, this,
          [this](int indice) { EcTipoStampa = indice == 1; });
  CheckBox_ParSt = CreaControllo<QCheckBox>(this, "CheckBox_ParSt", QStringLiteral("Mostra Parametri"));
  SpinEdit2 = CreaControllo<QSpinBox>(this, "SpinEdit2");
  SpinEdit2->setRange(0, 60);
  CheckBox_Dest = CreaControllo<QCheckBox>(this, "CheckBox_Dest",
                                           QStringLiteral("Destinatario alla colonna:"));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  SpinEdit1->setRange(0, 120);
  SpinEdit1->setValue(40);
  CheckBox_Mitt = CreaControllo<QCheckBox>(this, "CheckBox_Mitt", QStringLiteral("Mittente"));
  // The print options as last used.
  CheckBox_Mitt->setChecked(EcStampaMittenteOk);
  CheckBox_Dest->setChecked(EcStampaDestinatarioOk);
  // A stored column of 0 or less counts as not set and leaves the 40 given above.
  if (EcColonnaDestinatario > 0) SpinEdit1->setValue(EcColonnaDestinatario);
  // The three options are stored together at each change. The connections must therefore follow
  // the loading: a signal from the first setChecked would overwrite the other two stored values
  // before they were read.
  auto memorizza = [this] {
    EcStampaMittenteOk = CheckBox_Mitt->isChecked();
    EcStampaDestinatarioOk = CheckBox_Dest->isChecked();
    EcColonnaDestinatario = SpinEdit1->value();
  };
  connect(CheckBox_Mitt, &QCheckBox::toggled, this, memorizza);
  connect(CheckBox_Dest, &QCheckBox::toggled, this, memorizza);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, memorizza);
  Label_Dare = etichetta("Label_Dare");
  Label_Avere = etichetta("Label_Avere");
  Label_Saldo = etichetta("Label_Saldo");
  Label_Parziali = etichetta("Label_Parziali");
  Label_ParzDare = etichetta("Label_ParzDare");
  Label_ParzAvere = etichetta("Label_ParzAvere");
  Label_ParzSaldo = etichetta("Label_ParzSaldo");
  Label_Pos = etichetta("Label_Pos");
  for (QLabel* l : {Label_Dare, Label_Avere, Label_Saldo, Label_ParzDare, Label_ParzAvere,
                    Label_ParzSaldo}) {
    l->setMinimumWidth(100);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  Label_Pos->setMinimumWidth(80);
  Label_SolaLettura = etichetta("Label_SolaLettura");
  Label_SolaLettura->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
  Label_SolaLettura->setVisible(false);
  auto* labelRighe = etichetta("Label_RigheVuote", QStringLiteral("Righe vuote iniziali"));
  auto* parametri = Contenitore(platform::LayoutRiga(
      {labelRighe, SpinEdit2, CheckBox_Dest, SpinEdit1, CheckBox_Mitt, platform::Elastico{}}));
  parametri->setObjectName(QStringLiteral("Panel_ParSt"));
  parametri->setVisible(false);
  connect(CheckBox_ParSt, &QCheckBox::toggled, parametri, &QWidget::setVisible);

  auto* modifiche = Contenitore(platform::LayoutRiga(
      {BitBtn4_Canc, Button_InsRiga, Button_Dupl, Button_Azzera, Button_su, Button_giu,
       SpinEdit_NumR, BitBtn8_Copia, BitBtn9_Inc, platform::Elastico{}}));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn5_VisDoc, BitBtn6_VisCli, BitBtn7, RadioGroup_TipoSt, platform::Elastico{}, BitBtn1,
       BitBtn2}));
  ImpostaPannello(pannello);
  auto* totali = Contenitore(platform::LayoutRiga(
      {etichetta("Label_Tot", QStringLiteral("Totali: ")),
       etichetta("Label_D", QStringLiteral("Dare")), Label_Dare, platform::Spazio{16},
       etichetta("Label_A", QStringLiteral("Avere")), Label_Avere, platform::Spazio{16},
       etichetta("Label_S", QStringLiteral("Saldo")), Label_Saldo, platform::Spazio{16},
       Label_Parziali, Label_ParzDare, Label_ParzAvere, Label_ParzSaldo, platform::Elastico{},
       Label_Pos}));
  // Placed between the creation of JvSg, whose signals it connects, and the layout below, which
  // needs PageControl2.
  CreaStrumenti(totali);
  platform::LayoutFinestra(this, {Label_SolaLettura, PageControl2, PageControl1,
                                  platform::LayoutRiga({CheckBox_ParSt, platform::Elastico{},
                                                        Button_trov, Button_succ, Button_Ordina}),
                                  parametri, modifiche, pannello});
  resize(1180, 640);

  const QStringList titoli = TitoliColonneEC();
  for (platform::Griglia* g : {JvSg, JvSg2}) {
    g->Modello().ImpostaRiga(0, titoli);
    const int larghezze[NumColonneEC] = {90, 70, 420, 110, 110, 110, 60, 45, 45, 70};
    for (int c = 0; c < NumColonneEC; ++c) g->ImpostaLarghezzaColonna(c, larghezze[c]);
    for (int c : {ColEcDare, ColEcAvere, ColEcSaldo}) g->ImpostaAllineamento(c, Qt::AlignRight);
    ImpostaAspettoGriglia(*g);
  }
  JvSg2->ImpostaModifica(false);
  // Called for the cells of JvSg only. The title row keeps the neutral text colour, the balance
  // column takes its colour from the cell's own text, and odd rows are white while even ones take
  // ColoreRigheAlterne.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int testo = 0;
    if (riga > 0) {
      if (colonna == ColEcDare) testo = 0x0000FF;
      if (colonna == ColEcAvere) testo = 0x008000;
      if (colonna == ColEcSaldo) testo = ColoreSaldo(JvSg->Cella(ColEcSaldo, riga));
    }
    const int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, riga == 0,
                          colonna == ColEcDare || colonna == ColEcAvere || colonna == ColEcSaldo,
                          a, sfondo, testo, -1);
  };

  QString caption;
  PrefissoCaption(TitoloEC(archivio) + QStringLiteral(" : ") + NomeCittaElemento(archivio, elemento),
                  caption);
  setWindowTitle(caption);
  BitBtn5_VisDoc->setVisible(mostraDoc);
  BitBtn6_VisCli->setVisible(mostraElemento);
  if (Modificabile) {
    BitBtn2->setText(QStringLiteral("Annulla"));
    BitBtn1->setText(QStringLiteral("&Salva"));
  } else {
    // On a read-only statement the first button means "go on" and the second "leave the series".
    // With a single element there is nothing to leave, so the second is hidden and the first reads
    // "Fine".
    BitBtn2->setText(QStringLiteral("Esci"));
    BitBtn2->setVisible(piuElementi);
    BitBtn1->setText(piuElementi ? QStringLiteral("Avanti") : QStringLiteral("Fine"));
  }
  JvSg->ImpostaModifica(Modificabile);
  // "Copia" is not in the list because it only reads the grid.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4_Canc, Button_InsRiga, Button_Dupl,
                                                    Button_Azzera, Button_su, Button_giu,
                                                    SpinEdit_NumR, BitBtn9_Inc})
    w->setVisible(Modificabile);

  connect(JvSg, &platform::Griglia::cellChanged, this, &TFormEstCon::CellaCambiata);
  // The partial totals depend on the current row, so they are calculated again at each move of the
  // cursor.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] {
    CalcolaSaldi();
    BitBtn5_VisDoc->setEnabled(RigaConDocumento(JvSg->currentRow()));
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormEstCon::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn7, &QPushButton::clicked, this, &TFormEstCon::BitBtn7Click);
  connect(BitBtn8_Copia, &QPushButton::clicked, this, &TFormEstCon::BitBtn8_CopiaClick);
  connect(Button_trov, &QPushButton::clicked, this, &TFormEstCon::Button_trovClick);
  connect(SpeedButton_Riv, &QPushButton::clicked, this, &TFormEstCon::SpeedButton_RivClick);
  // Dropping listaDettaglio_ has the documents collected again from the grid. The year box below
  // keeps the collected list and only filters it.
  connect(CheckBox_Tutti, &QCheckBox::clicked, this, [this] {
    listaDettaglio_ = false;
    TabSheet_DettShow();
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { TabSheet_DettShow(); });
  // The request is set before accept, because done() would otherwise ask whether to save the
  // changes.
  connect(BitBtn_OkDett, &QPushButton::clicked, this, [this] {
    SalvataggioRichiesto = true;
    accept();
  });
  connect(BitBtn_AnnDett, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_succ, &QPushButton::clicked, this, &TFormEstCon::Button_succClick);
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormEstCon::Button_OrdinaClick);
  connect(BitBtn9_Inc, &QPushButton::clicked, this, &TFormEstCon::BitBtn9_IncClick);
  connect(BitBtn4_Canc, &QPushButton::clicked, this, &TFormEstCon::BitBtn4_CancClick);
  connect(Button_InsRiga, &QPushButton::clicked, this, &TFormEstCon::Button_InsRigaClick);
  connect(Button_Dupl, &QPushButton::clicked, this, &TFormEstCon::Button_DuplClick);
  connect(Button_Azzera, &QPushButton::clicked, this, &TFormEstCon::Button_AzzeraClick);
  connect(Button_su, &QPushButton::clicked, this, &TFormEstCon::Button_suClick);
  connect(Button_giu, &QPushButton::clicked, this, &TFormEstCon::Button_giuClick);
  connect(BitBtn5_VisDoc, &QPushButton::clicked, this, &TFormEstCon::BitBtn5_VisDocClick);
  connect(BitBtn6_VisCli, &QPushButton::clicked, this, [this] {
    GestioneElemento(archivio_, elemento_, 1, 0, false);
  });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    // Set before anything else: the year view, the tools' pages and the totals called below read
    // it. The details page counts as the full grid, since it works on the current row of JvSg.
    sulCompleto_ = indice != 1;
    if (indice == 1) TabSheet_AnnoShow();
    if (indice == 2) TabSheet_DettShow();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4_Canc, Button_InsRiga, Button_Dupl,
                                                      Button_Azzera, Button_su, Button_giu})
      w->setEnabled(sulCompleto_);
    // An editable statement cannot be saved from the year page; a read-only one keeps the button,
    // which there only moves on or closes.
    BitBtn1->setEnabled(sulCompleto_ || !Modificabile);
    AggiornaSchedeStrumenti();
    CalcolaSaldi();
  });
  // Page 0 is already current, so no page change will set the tools' pages for the opening state.
  AggiornaSchedeStrumenti();
  for (platform::GruppoRadio* r : {RadioGroup_Anno, RadioGroup_VisSaldo, RadioGroup_UsaData})
    connect(r, &platform::GruppoRadio::Cliccato, this, [this] { TabSheet_AnnoShow(); });
}

// JvSg2 only while the year page is shown; the details page has JvSg as its source too.
platform::Griglia& TFormEstCon::GrigliaMostrata() { return sulCompleto_ ? *JvSg : *JvSg2; }

// Loads ListaEstrConto into the grid and discards what the grid held, so unsaved edits must
// already be in the list, as they are in BitBtn10Click. With 25 movements the grid gets 126 rows:
// the titles, rows 1 to 25 and 100 free ones.
void TFormEstCon::RiempiDaLista() {
  JvSg->setRowCount(int(ListaEstrConto.size()) + 101);
  RiempiGrigliaEC(*JvSg, ListaEstrConto);
  // A read-only statement is shown as it was read, without numbers made up for display.
  if (Modificabile) {
    // A movement without progressive number takes its row number.
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = 1; r <= int(ListaEstrConto.size()); ++r)
      if (!TestoVuoto(JvSg->Cella(ColEcOper, r)) && TestoVuoto(JvSg->Cella(ColEcProgr, r)))
        JvSg->ImpostaCella(ColEcProgr, r, QString::number(r));
  }
  // The cursor goes to the first free row. The totals are calculated explicitly as well, because a
  // cursor that is already there gives no signal.
  JvSg->setCurrentCell(int(ListaEstrConto.size()) + 1, ColEcData);
  CalcolaSaldi();
}

// Takes the totals from the grid in view and the partial ones from its current row. The partial
// labels are emptied when there are none, so that figures of an earlier row do not remain.
void TFormEstCon::CalcolaSaldi() {
  platform::Griglia& g = GrigliaMostrata();
  const int riga = g.currentRow();
  const SaldiGrigliaEC s = CalcolaSaldiGriglia(g, riga);
  Label_Dare->setText(ImportoEC(s.dare));
  Label_Avere->setText(ImportoEC(s.avere));
  Label_Saldo->setText(ImportoEC(s.saldo));
  Label_Parziali->setText(s.parziali ? QStringLiteral("Parziali") : QString());
  Label_ParzDare->setText(s.parziali ? ImportoEC(s.dareParz) : QString());
  Label_ParzAvere->setText(s.parziali ? ImportoEC(s.avereParz) : QString());
  Label_ParzSaldo->setText(s.parziali ? ImportoEC(s.saldoParz) : QString());
  // The position counts the title row in the total, as in 3/126; with no current cell it starts
  // with 0.
  Label_Pos->setText(QString::number(std::max(0, riga)) + u'/' + QString::number(g.rowCount()));
  if (!s.importoErrato.isEmpty())
    SegnalaDatiErrati(true, QStringLiteral("E/C (") + s.importoErrato + u')');
}

// Brings a typed cell to its standard form. inCorrezione_ stops the method from being entered
// again by its own writes to the grid, which change cells in turn.
void TFormEstCon::CellaCambiata(int riga, int colonna) {
  if (inCorrezione_ || !Modificabile || riga < 1) return;
  inCorrezione_ = true;
  Modificato = true;
  const QString testo = JvSg->Cella(colonna, riga);
  QString nuovo = testo;
  if (!TestoVuoto(testo)) {
    switch (colonna) {
      case ColEcData: nuovo = ControllaData(testo.trimmed()); break;
      case ColEcDare:
      case ColEcAvere: {
        // An amount that cannot be read is reported and stays as typed, so it can be corrected
        // instead of being lost.
        bool errore = false;
        const double v = ConvertiRealeFlag(testo.trimmed(), CodFormatoEstrattiConto, errore);
        if (errore)
          MostraErrore(QStringLiteral("Valore numerico errato (") + testo + u')');
        else
          nuovo = ImportoEC(v, true);
        break;
      }
      case ColEcRif:
      case ColEcAnno:
      case ColEcProgr: nuovo = QString::number(ConvertiIntero(testo)); break;
      // Going from letter to number and back leaves only the form that BollettarioDaLetteraEC
      // recognises.
      case ColEcBoll: nuovo = LetteraBollettarioEC(BollettarioDaLetteraEC(testo)); break;
      default: break;
    }
  }
  if (nuovo != testo) JvSg->ImpostaCella(colonna, riga, nuovo);
  // A progressive number is given once the row has an operation text and none yet. Typing the date
  // first (column 0) gives no number; the operation text, or a later cell of a row that has it,
  // does.
  if (colonna >= ColEcOper && !TestoVuoto(JvSg->Cella(ColEcOper, riga)) &&
      TestoVuoto(JvSg->Cella(ColEcProgr, riga)))
    JvSg->ImpostaCella(ColEcProgr, riga, NumeroRegSeVuoto(QString(), false));
  inCorrezione_ = false;
  CalcolaSaldi();
}

// The number becomes the row's position, replacing one typed by hand. Rows without an operation
// text are skipped but still counted: with row 2 empty, rows 1 and 3 get 1 and 3.
void TFormEstCon::Rinumera() {
  platform::AggiornamentoGriglia blocco(*JvSg);
  const int ultima = UltimaRigaUsataEC(*JvSg);
  for (int r = 1; r <= ultima; ++r)
    if (!TestoVuoto(JvSg->Cella(ColEcOper, r)))
      JvSg->ImpostaCella(ColEcProgr, r, QString::number(r));
}

void TFormEstCon::Button_InsRigaClick() {
  InserisciRiga(false);
}

void TFormEstCon::Button_DuplClick() {
  InserisciRiga(true);
}

// Opens a row at the current position, empty or as a copy of the row that was there. The old row
// and those after it move down by one.
void TFormEstCon::InserisciRiga(bool copia) {
  const int riga = JvSg->currentRow();
  if (!Modificabile || riga < 1) return;
  JvSg->ConcludiModifica();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    JvSg->setRowCount(JvSg->rowCount() + 1);
    // The blank row added at the end climbs by swaps until it reaches riga. With 10 rows and riga
    // 3 the swaps run from 10 and 9 down to 4 and 3, and the old row 3 ends at 4, which is where
    // the copy takes its cells from.
    for (int r = JvSg->rowCount() - 1; r > riga; --r) JvSg->Modello().ScambiaRighe(r, r - 1);
    for (int c = 0; c < NumColonneEC; ++c)
      JvSg->ImpostaCella(c, riga, copia ? JvSg->Cella(c, riga + 1) : QString());
  }
  Rinumera();
  Modificato = true;
  CalcolaSaldi();
}

// Also serves the delete button of the duplicate check. The row sinks by swaps to the bottom and
// is blanked there, so the grid keeps its number of rows. The other progressive numbers are left
// as they are.
void TFormEstCon::BitBtn4_CancClick() {
  const int riga = JvSg->currentRow();
  if (!Modificabile || riga < 1) return;
  JvSg->ConcludiModifica();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = riga; r + 1 < JvSg->rowCount(); ++r) JvSg->Modello().ScambiaRighe(r, r + 1);
    for (int c = 0; c < NumColonneEC; ++c)
      JvSg->ImpostaCella(c, JvSg->rowCount() - 1, QString());
  }
  Modificato = true;
  CalcolaSaldi();
}

// Empties the grid from row 1, below the titles. The stored statement is not touched until the
// save.
void TFormEstCon::Button_AzzeraClick() {
  if (!Modificabile) return;
  if (!Conferma(QStringLiteral("Cancello tutte le operazioni dell’Estratto Conto?"))) return;
  JvSg->Modello().Svuota(1, 0);
  Modificato = true;
  CalcolaSaldi();
}

// Moves the block of rows that ends at the current one; verso is -1 for up and 1 for down. With
// the cursor on row 5 and 3 rows asked for, the block is 3 to 5. A count larger than the rows
// above is cut to riga.
void TFormEstCon::SpostaBlocco(int verso) {
  const int riga = JvSg->currentRow();
  if (!Modificabile || riga < 1) return;
  const int quante = std::clamp(SpinEdit_NumR->value(), 1, riga);
  const int primo = riga - quante + 1;
  // Row 0 holds the titles, so a block that begins at row 1 cannot go up; in the same way, one
  // that ends on the last row cannot go down.
  if (verso < 0 && primo <= 1) return;
  if (verso > 0 && riga + 1 >= JvSg->rowCount()) return;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // The neighbouring row is carried through the block by swaps. Moving 3 to 5 up swaps 3 with 2,
    // 4 with 3 and 5 with 4, so old row 2 ends at 5. Downwards the order must be reversed, or one
    // row would be carried along instead of the block shifting.
    if (verso < 0)
      for (int r = primo; r <= riga; ++r) JvSg->Modello().ScambiaRighe(r, r - 1);
    else
      for (int r = riga; r >= primo; --r) JvSg->Modello().ScambiaRighe(r, r + 1);
  }
  Rinumera();
  Modificato = true;
  // The cursor follows the block, so repeated clicks keep moving the same rows.
  JvSg->setCurrentCell(riga + verso, JvSg->currentColumn());
  CalcolaSaldi();
}

void TFormEstCon::Button_suClick() { SpostaBlocco(-1); }
void TFormEstCon::Button_giuClick() { SpostaBlocco(1); }

// Asks for a date and a positive "Riferimento"; the document number alone is not enough here,
// unlike in DocumentoRiga.
bool TFormEstCon::RigaConDocumento(int riga) const {
  return sulCompleto_ && riga >= 1 && !TestoVuoto(JvSg->Cella(ColEcData, riga)) &&
         ConvertiIntero(JvSg->Cella(ColEcRif, riga)) > 0;
}

// Finds the year, series and number of the document a row refers to. The number comes from
// "Riferimento" or else from "N.Doc.", the year from its own column or else from the date. On
// false the outputs may be partly filled and must not be used.
bool TFormEstCon::DocumentoRiga(int riga, int& anno, int& serie, int& numero) const {
  if (riga < 1 || riga >= JvSg->rowCount()) return false;
  int g = 0, m = 0, a = 0;
  const bool data = LeggiData(JvSg->Cella(ColEcData, riga), g, m, a);
  numero = ConvertiIntero(JvSg->Cella(ColEcRif, riga));
  if (numero <= 0) numero = ConvertiIntero(JvSg->Cella(ColEcNDoc, riga));
  if (numero <= 0) return false;
  anno = ConvertiIntero(JvSg->Cella(ColEcAnno, riga));
  if (anno <= 0 && data) anno = a;
  // A two-digit year takes the century of the row's date: 98 beside a date of 1999 becomes 1998.
  // Without a readable date the century is 20, so 25 becomes 2025.
  if (anno > 0 && anno < 100) anno += (data && a > 0 ? a / 100 : 20) * 100;
  if (anno <= 0) return false;
  serie = BollettarioDaLetteraEC(JvSg->Cella(ColEcBoll, riga));
  return true;
}

// Forgets both the last document and the collected list, so that the details are read afresh even
// for the same row.
void TFormEstCon::SpeedButton_RivClick() {
  listaDettaglio_ = false;
  ultimoDettaglio_.clear();
  TabSheet_DettShow();
}

// Shows the rows of the current document, or of the documents in the whole statement when "Tutti"
// is ticked. ultimoDettaglio_ remembers the single document on display, and documentiDettaglio_
// the collected list.
void TFormEstCon::TabSheet_DettShow() {
  JvSg->ConcludiModifica();
  const int riga = std::max(1, JvSg->currentRow());
  int anno = 0, serie = 0, numero = 0;
  const bool conDocumento = DocumentoRiga(riga, anno, serie, numero);
  CheckBox4->setText(QStringLiteral("solo il ") +
                     (conDocumento ? QStringLiteral("%1").arg(anno % 100, 2, 10, QLatin1Char('0'))
                                   : QString()));
  const int tipo = Clienti(archivio_) ? 1 : 5;
  QList<QList<int>> documenti;
  if (!CheckBox_Tutti->isChecked()) {
    if (!conDocumento) {
      // The memory is emptied together with the grid; otherwise going back to the earlier document
      // would look like no change and leave the grid blank.
      AzzeraGrigliaDettaglio();
      ultimoDettaglio_.clear();
      return;
    }
    const QList<int> documento{anno, serie, numero};
    // The same document is not read twice in a row.
    if (documento == ultimoDettaglio_) return;
    ultimoDettaglio_ = documento;
    documenti << documento;
  } else {
    // The grid is about to show other rows, so the single document must be read again when "Tutti"
    // is unticked.
    ultimoDettaglio_.clear();
    // The list is collected once and kept until "Tutti" or "Rivisualizza" is clicked; changes made
    // to the statement in between do not enter it.
    if (!listaDettaglio_) {
      // Every document the statement refers to, once each.
      documentiDettaglio_.clear();
      QSet<QPair<qint64, int>> visti;
      for (int r = 1; r <= UltimaRigaUsataEC(*JvSg); ++r) {
        int a = 0, s = 0, n = 0;
        if (!DocumentoRiga(r, a, s, n)) continue;
        // Series and number are packed into one key, so series 2 number 15 gives 20000015. The
        // product is made in 64 bits, which keeps a high series from overflowing an int.
        if (visti.contains({n + qint64(s) * 10000000, a})) continue;
        visti.insert({n + qint64(s) * 10000000, a});
        documentiDettaglio_ << QList<int>{a, s, n};
      }
      listaDettaglio_ = true;
    }
    // The year box filters only when the current row has a document to take the year from;
    // otherwise all the collected documents pass.
    for (const QList<int>& d : documentiDettaglio_)
      if (!CheckBox4->isChecked() || !conDocumento || d[0] == anno) documenti << d;
  }
  // Without documents the service is not called, and the result 0 leads to the blanked grid below.
  const int trovati = documenti.isEmpty()
                          ? 0
                          : ServiziEstrattoConto().MostraRigheDocumentiEC(
                                *JvSg3, tipo, documenti, elemento_ ? elemento_->CodiceInt : 0,
                                CheckBox_Tutti->isChecked());
  if (trovati == 0) AzzeraGrigliaDettaglio();
}

void TFormEstCon::AzzeraGrigliaDettaglio() {
  platform::AggiornamentoGriglia blocco(*JvSg3);
  for (int r = 1; r < JvSg3->rowCount(); ++r)
    for (int c = 0; c < JvSg3->columnCount(); ++c) JvSg3->ImpostaCella(c, r, QString());
}

// RigaConDocumento has already made sure that "Riferimento" is positive. A two-digit year is
// completed with the century of the row's date: 26 beside a date of 2026 becomes 2026.
void TFormEstCon::BitBtn5_VisDocClick() {
  const int riga = JvSg->currentRow();
  if (!RigaConDocumento(riga)) return;
  int anno = ConvertiIntero(JvSg->Cella(ColEcAnno, riga));
  if (anno < 100) {
    int g = 0, m = 0, a = 0;
    LeggiData(JvSg->Cella(ColEcData, riga), g, m, a);
    anno += (a > 0 ? a / 100 : 20) * 100;
  }
  ServiziEstrattoConto().VisualizzaDocumentoEC(Clienti(archivio_) ? 1 : 5, anno,
                                               BollettarioDaLetteraEC(JvSg->Cella(ColEcBoll, riga)),
                                               ConvertiIntero(JvSg->Cella(ColEcRif, riga)));
}

void TFormEstCon::BitBtn8_CopiaClick() {
  JvSg->ConcludiModifica();
  ScriviAppuntiEC(RigheAppuntiEC(*JvSg, 1, UltimaRigaUsataEC(*JvSg)), false);
}

void TFormEstCon::BitBtn9_IncClick() {
  if (!Modificabile) return;
  JvSg->ConcludiModifica();
  // Nothing pasted means nothing changed, so Modificato is left as it was.
  if (IncollaAppuntiEC(*JvSg) <= 0) return;
  Modificato = true;
  CalcolaSaldi();
}

// Builds the year page from JvSg each time, so unsaved edits are included. The captions of all
// twelve years are made again, because the chosen view and the choice of date change their amounts
// too.
void TFormEstCon::TabSheet_AnnoShow() {
  JvSg->ConcludiModifica();
  bool errati = false;
  const QList<NodoEstrConto> movimenti = GrigliaInMovimentiEC(*JvSg, true, errati);
  const bool perDocumento = RadioGroup_UsaData->ItemIndex() == 1;
  const int vista = std::max(0, RadioGroup_VisSaldo->ItemIndex());
  // Read before the entries are replaced and set again afterwards, so the chosen year survives the
  // refresh.
  const int indice = std::max(0, RadioGroup_Anno->ItemIndex());
  const ImportiAnnoEC importi = CalcolaImportiAnnoEC(movimenti, perDocumento);
  QStringList voci;
  for (int i = 0; i < 12; ++i) voci << VoceAnnoEC(importi, i, vista);
  // Replacing the entries and restoring the index would otherwise let the group signal back into
  // this method.
  const QSignalBlocker blocco(RadioGroup_Anno);
  RadioGroup_Anno->ImpostaVoci(voci);
  RadioGroup_Anno->ImpostaItemIndex(indice);
  const QList<NodoEstrConto> anno = MovimentiAnnoEC(movimenti, indice, vista, perDocumento);
  JvSg2->setRowCount(int(anno.size()) + 101);
  RiempiGrigliaEC(*JvSg2, anno);
  if (!sulCompleto_) CalcolaSaldi();
}

// Turns the grid back into ListaEstrConto, which is what SalvaEstrattoConto writes. It is called
// after the window has closed but while the object still exists, since the grid is its source.
bool TFormEstCon::SalvaGrigliaEstrattoConto() {
  if (!Modificabile) return false;
  JvSg->ConcludiModifica();
  bool errati = false;
  ListaEstrConto = GrigliaInMovimentiEC(*JvSg, true, errati);
  if (errati) SegnalaDatiErrati(true, QStringLiteral("E/C"));
  // Counted before SalvaEstrattoConto, so that the log sets the movements read from the grid
  // against those found at loading, for example from 12 to 14.
  const int conto = int(std::count_if(ListaEstrConto.cbegin(), ListaEstrConto.cend(),
                                      [](const NodoEstrConto& n) { return !n.Mov.Note.isEmpty(); }));
  // On failure Modificato stays true and nothing is logged.
  if (!SalvaEstrattoConto(archivio_, elemento_)) return false;
  Modificato = false;
  ScriviLog(LogEstrattiConto,
            QStringLiteral("Mod. [da ") + QString::number(ContoAlCaricamento) +
                QStringLiteral(" a ") + QString::number(conto) + QStringLiteral("] ") +
                windowTitle(),
            31);
  return true;
}

// Saves nothing itself. On a read-only statement the same flag simply means "go on":
// ApriEstrattiConto opens the next element when it comes back true.
void TFormEstCon::BitBtn1Click() {
  SalvataggioRichiesto = true;
  chiudendo_ = true;
  accept();
}

namespace {

// The element's e-mail address (the archive's e-mail field), empty when it has none.
QString EmailElemento(const RecArchivio* archivio, const ELEM* elemento) {
  // A field number of 0 or less means that the archive has no e-mail field.
  if (archivio == nullptr || elemento == nullptr || archivio->DAT.iNcEmail <= 0) return QString();
  return LeggiCampoElementoPulito(archivio, elemento, archivio->DAT.iNcEmail).trimmed();
}

}  // namespace

IntestazioneStampaEC TFormEstCon::IntestazioneStampa() {
  IntestazioneStampaEC t;
  t.righeVuote = SpinEdit2->value();
  if (CheckBox_Mitt->isChecked())
    for (const QString& r : RigheIntestazioneDitta) t.mittente << r;
  t.destinatario = CheckBox_Dest->isChecked();
  t.colonnaDestinatario = SpinEdit1->value();
  if (t.destinatario) {
    QString nome, continuazione, indirizzo, localita;
    IndirizzoElemento(archivio_, elemento_, nome, continuazione, indirizzo, localita);
    // The list has four entries in any case, so a missing continuation stays in it as an empty
    // one.
    t.righeDestinatario = {QStringLiteral("Spett. ") + nome, continuazione, indirizzo, localita};
  }
  t.titolo = windowTitle();
  return t;
}

// Prints the grid in view, so from the year page only that extract comes out. Row 0 is passed
// instead of the current row, which keeps the totals independent of the cursor.
QStringList TFormEstCon::RighePerStampa() {
  GrigliaMostrata().ConcludiModifica();
  const SaldiGrigliaEC s = CalcolaSaldiGriglia(GrigliaMostrata(), 0);
  return RigheStampaEstrattoConto(GrigliaMostrata(), IntestazioneStampa(), s);
}

// The e-mail data go to the print through globals, so they are set before it and cleared
// afterwards; left in place, they would belong to the wrong element at the next print.
void TFormEstCon::BitBtn7Click() {
  GrigliaMostrata().ConcludiModifica();
  EcTipoStampa = RadioGroup_TipoSt->ItemIndex() == 1;
  ImpostaAnagraficaEmail(elemento_, archivio_);
  DestinatarioEmailGriglia = EmailElemento(archivio_, elemento_);
  // The print restarts with the other type when the person switches it in the print window;
  // the graphic print hands over to the text print and the text print ends the series.
  for (int giro = 0; giro < 4; ++giro) {
    if (!EcTipoStampa) {
      StampaRigheEstrattoConto(RighePerStampa(), windowTitle());
      break;
    }
    if (!StampaTabellareEC(GrigliaMostrata(), IntestazioneStampa(), mascheraStampa_)) break;
    if (StampaTabellareOk) break;
    // Reached only when the tabular print asks for the other type; the next round then takes the
    // text branch and ends the loop, so two rounds at most are run.
    EcTipoStampa = false;
  }
  // The type may have changed during the print, and the choice in the window is brought into line
  // with it.
  RadioGroup_TipoSt->ImpostaItemIndex(EcTipoStampa ? 1 : 0);
  EliminaNoteStampaGraficaEC();
  DestinatarioEmailGriglia.clear();
  AzzeraAnagraficaEmail();
}

// Prints in tabular form whatever type is chosen in the window, and never falls back to the text
// print. MostraFinestraEstrattoConto and StampaEstrattoContoDiretta use it on a window that is
// filled but not shown.
bool TFormEstCon::StampaTabellareDiretta(const QString& nomePdf) {
  GrigliaMostrata().ConcludiModifica();
  // The e-mail address of the element goes to the print's mail command.
  DestinatarioEmailGriglia = EmailElemento(archivio_, elemento_);
  const bool ok = StampaTabellareEC(GrigliaMostrata(), IntestazioneStampa(), mascheraStampa_, nomePdf);
  DestinatarioEmailGriglia.clear();
  EliminaNoteStampaGraficaEC();
  return ok;
}

void TFormEstCon::Button_trovClick() {
  platform::Griglia& g = GrigliaMostrata();
  g.ConcludiModifica();
  // The lower bound of 1 keeps the range valid when the grid is empty.
  CercaFraseGrigliaJv(true, g, 1, std::max(1, UltimaRigaUsataEC(g)));
}

void TFormEstCon::Button_succClick() {
  platform::Griglia& g = GrigliaMostrata();
  g.ConcludiModifica();
  CercaFraseGrigliaJv(false, g, 1, std::max(1, UltimaRigaUsataEC(g)));
}

void TFormEstCon::Button_OrdinaClick() {
  if (!sulCompleto_) return;
  JvSg->ConcludiModifica();
  const int ultima = UltimaRigaUsataEC(*JvSg);
  // With fewer than two used rows there is nothing to sort.
  if (ultima < 2) return;
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(),
                  std::max(0, JvSg->currentColumn()), 0, 1, ultima, 2, 2, 2, false);
  // A read-only statement can be sorted too, but that changes only the view and does not count as
  // a modification.
  if (Modificabile) Modificato = true;
  CalcolaSaldi();
}

// Both accept and reject end here. The question is put only for an editable, modified statement
// whose save has not been requested yet; if the person decides not to close, the return leaves the
// window open.
void TFormEstCon::done(int esito) {
  if (!chiudendo_ && Modificabile && Modificato && !SalvataggioRichiesto) {
    bool richiesto = false;
    // The callback only notes the wish to save: the writing is done by MostraFinestraEstrattoConto
    // once the window has closed.
    const bool chiudi = SalvaModificheAllaChiusura([&richiesto] {
      richiesto = true;
      return true;
    });
    if (!chiudi) return;
    // A refused save leaves the flag false, which also ends a series opened by ApriEstrattiConto.
    SalvataggioRichiesto = richiesto;
  }
  chiudendo_ = true;
  FinestraModale::done(esito);
}

// --- Entry routines.

bool LeggiEstrattoContoPerFinestra(RecArchivio* archivio, ELEM* elemento) {
  // Returns true when the statement may be edited: it was read in full, or it does not exist yet
  // and starts empty. esiste starts as true, so a failed reading that does not say otherwise is
  // taken as an unreadable statement and not as a new one.
  bool esiste = true, incompleto = false;
  const bool letto = LeggiEstrattoConto(archivio, elemento, &esiste, &incompleto);
  if ((letto && !incompleto) || (!letto && !esiste)) return true;
  Avvisa(QStringLiteral("L'Estratto Conto di ") + PrimoCampoElemento(archivio, elemento).trimmed() +
         QStringLiteral(" non può essere letto per intero: viene mostrato in sola lettura e non "
                        "sarà salvato né modificato."));
  return false;
}

// ListaEstrConto must already be loaded, and freeing it is left to the caller. The result tells
// whether to go on: true when a save or the next element was requested, false when the window was
// left or the save failed.
bool MostraFinestraEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modificabile,
                                 bool mostraDoc, bool soloStampa, bool letto, bool mostraElemento,
                                 bool piuElementi) {
  if (archivio == nullptr || elemento == nullptr) return false;
  // An unread statement is never offered for saving: its empty grid would cancel it.
  const bool modifica = modificabile && letto;
  bool richiesto = false;
  {
    TFormEstCon finestra(archivio, elemento, modifica, mostraDoc, mostraElemento, piuElementi);
    // Taken from the list as loaded, before any edit, for the count written in the log at the
    // save.
    finestra.ContoAlCaricamento = int(ListaEstrConto.size());
    finestra.RiempiDaLista();
    if (!letto) {
      finestra.Label_SolaLettura->setText(
          QStringLiteral("Estratto Conto non leggibile per intero: sola lettura"));
      finestra.Label_SolaLettura->setVisible(true);
    }
    // The window is only filled to serve as the source of the print and is never shown; true is
    // returned whatever the outcome of the print.
    if (soloStampa) {
      finestra.StampaTabellareDiretta(QString());
      return true;
    }
    platform::MostraModale(finestra);
    richiesto = finestra.SalvataggioRichiesto;
    // An unmodified statement is not written again, and the request still counts as "go on".
    if (modifica && richiesto && finestra.Modificato) {
      if (!finestra.SalvaGrigliaEstrattoConto()) richiesto = false;
    }
  }
  return richiesto;
}

// The access check comes before any loading. The index is loaded before the statement is read, and
// the list is freed only after the window routine has finished the save.
void MostraEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modificabile, bool mostraDoc,
                         bool mostraElemento) {
  if (archivio == nullptr || elemento == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), modificabile, true)) return;
  EstrattoContoAperto = true;
  CaricaIndiceEstrattoConto(archivio, false, false);
  const bool letto = LeggiEstrattoContoPerFinestra(archivio, elemento);
  MostraFinestraEstrattoConto(archivio, elemento, modificabile, mostraDoc, false, letto,
                              mostraElemento);
  LiberaEstrattoConto();
  EstrattoContoAperto = false;
}

// Reads nothing itself: the caller must have loaded the statement into ListaEstrConto, which is
// why letto is passed as true. With a PDF name the window is built and filled only to print from
// it, and the result is that of the print.
bool StampaEstrattoContoDiretta(RecArchivio* archivio, ELEM* elemento, bool soloStampa,
                                const QString& nomePdf) {
  if (archivio == nullptr || elemento == nullptr) return false;
  if (nomePdf.isEmpty())
    return MostraFinestraEstrattoConto(archivio, elemento, false, true, soloStampa, true, false,
                                       true);
  TFormEstCon finestra(archivio, elemento, false, true, false, false);
  finestra.RiempiDaLista();
  return finestra.StampaTabellareDiretta(nomePdf);
}

void ApriEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modifica, int dato,
                       bool conferma) {
  // dato decides whether the document button is shown, and conferma whether the element's button
  // is.
  MostraEstrattoConto(archivio, elemento, modifica, dato != 0, conferma);
}

// Lets the person choose elements and opens their statements one after the other, starting again
// from the search as long as RicercaInSuccessioneOk asks for it. Cancelling the search ends the
// routine.
void ApriEstrattiConto(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), true, true)) return;
  do {
    if (!RicercaElementi(archivio, QStringLiteral("Estratto conto ") + NomeElementiArchivio(archivio),
                         false, false, false, false, false, false))
      return;
    CaricaIndiceEstrattoConto(archivio, false, false);
    // The selection is gathered first because the first window must already know whether others
    // follow, to name its buttons.
    std::vector<ELEM*> scelti;
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) scelti.push_back(e);
    for (ELEM* e : scelti) {
      const QString blocco = NomeBloccoEC(archivio, e);
      // An element whose lock is not obtained is skipped, and the series goes on with the next
      // one.
      if (!ChiediBloccoNominato(blocco, EtichettaBloccoEstrattiConto)) continue;
      EstrattoContoAperto = true;
      const bool letto = LeggiEstrattoContoPerFinestra(archivio, e);
      const bool avanti = MostraFinestraEstrattoConto(archivio, e, true, true, false, letto, false,
                                                      scelti.size() > 1);
      // The lock is released last, so it covers reading, editing and saving. The cleaning up also
      // comes before the test on avanti; otherwise leaving the series would keep the lock and the
      // list.
      LiberaEstrattoConto();
      EstrattoContoAperto = false;
      SbloccaArchivio(blocco);
      if (!avanti) return;
    }
  } while (RicercaInSuccessioneOk);
}

}  // namespace qo
