// The transfer commands of the monthly card window: the journal clipboard and list files,
// copies and moves of rows into other cards, and the December balance carried into January.

#include "cashjournal/card_transfer.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace qo {

namespace {

// Saving and pasting share this filter, so the files written by one are those offered by the
// other.
const QString FiltroLista = QStringLiteral("Lista Prima Nota|*.~29");

}  // namespace

// Needs the toolbar, the preferences sheet, the grid and the card's month and year in place, since
// it attaches to them. Buttons and menu entries call the same methods, so a change in one of those
// reaches both.
void TFormpScheda::CreaComandiTrasferimento() {
  using platform::CreaControllo;
  ToolButton10 = CreaControllo<QToolButton>(this, "ToolButton10", QStringLiteral("Copia"));
  ToolButton10->setToolTip(
      QStringLiteral("Copia negli appunti tutte le registrazioni della scheda"));
  ToolButton15_CpRiga =
      CreaControllo<QToolButton>(this, "ToolButton15_CpRiga", QStringLiteral("Riga"));
  ToolButton15_CpRiga->setToolTip(QStringLiteral("Copia negli appunti la sola riga attiva"));
  ToolButton13 = CreaControllo<QToolButton>(this, "ToolButton13", QStringLiteral("Incolla"));
  ToolButton13->setToolTip(
      QStringLiteral("Incolla dagli appunti le registrazioni precedentemente salvate"));
  ToolButton_inc = CreaControllo<QToolButton>(this, "ToolButton_inc", QStringLiteral("da File"));
  Button_Saldo = CreaControllo<QPushButton>(this, "Button_Saldo", QStringLiteral("Saldo"));
  Button_Saldo->setToolTip(
      QStringLiteral("Riporta il Saldo Totale nella successiva scheda del mese di gennaio"));
  // The balance is carried only from a monthly December card, so the button is hidden on the
  // others. This is decided once, when the controls are created.
  Button_Saldo->setVisible(!SchedaUnicaOk && Mese == 12);
  CheckBox_Agg = CreaControllo<QCheckBox>(
      this, "CheckBox_Agg", QStringLiteral("Aggiungi senza cancellare gli appunti precedenti"));
  // The commands go on the toolbar before its stretch; the clipboard option among the
  // preferences, before theirs.
  if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
    // The last item is the stretch, so inserting at its index pushes it along, and k++ keeps the
    // buttons in list order. With 6 items the five buttons take places 5 to 9 and the stretch ends
    // at 10.
    int k = barra->count() - 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ToolButton10, ToolButton15_CpRiga,
                                                      ToolButton13, ToolButton_inc, Button_Saldo})
      barra->insertWidget(k++, w);
  }
  if (auto* preferenze = qobject_cast<QBoxLayout*>(TabSheet2->layout()))
    preferenze->insertWidget(preferenze->count() - 1, CheckBox_Agg);

  MenuTrasferimenti = new QMenu(this);
  MenuTrasferimenti->setObjectName(QStringLiteral("MenuTrasferimenti"));
  // The window is the context object of each connection, so an action cannot run its lambda once
  // the window is gone.
  const auto voce = [this](const char* nome, const QString& testo, std::function<void()> azione) {
    QAction* a = MenuTrasferimenti->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, std::move(azione));
  };
  const QString appunti = PercorsoSchedaPnTmp();
  // The two arguments are sposta and soloRigaAttiva, in that order.
  voce("SpostaRiga1", QStringLiteral("Sposta Riga attiva su …"),
       [this] { CopiaRigheSuScheda(true, true); });
  voce("CopiaRiga1", QStringLiteral("Copia Riga attiva su …"),
       [this] { CopiaRigheSuScheda(false, true); });
  voce("SpostaTutte1", QStringLiteral("Sposta Tutte le righe su ..."),
       [this] { CopiaRigheSuScheda(true, false); });
  voce("CopiaTutte1", QStringLiteral("Copia Tutte le righe su …"),
       [this] { CopiaRigheSuScheda(false, false); });
  MenuTrasferimenti->addSeparator();
  // Mode 1 means the clipboard file, for which the path argument is ignored and left empty; mode 2
  // uses the path given. The two flags are soloRigaAttiva and accoda.
  voce("CopiaRigaAppunti1", QStringLiteral("Copia la Riga attiva in Appunti"),
       [this] { SalvaSchedaMensile(1, true, false, QString()); });
  voce("AggiungiRigaAppunti1", QStringLiteral("Aggiungi la Riga attiva in Appunti"),
       [this] { SalvaSchedaMensile(1, true, true, QString()); });
  voce("CopiaTutteAppunti1", QStringLiteral("Copia TUTTE le righe in Appunti"),
       [this] { SalvaSchedaMensile(1, false, false, QString()); });
  voce("AggiungiTutteAppunti1", QStringLiteral("Aggiungi TUTTE le righe in Appunti"),
       [this] { SalvaSchedaMensile(1, false, true, QString()); });
  voce("IncollaAppunti1", QStringLiteral("Incolla da Appunti"),
       [this] { CaricaSchedaMensile(1, QString()); });
  MenuTrasferimenti->addSeparator();
  voce("CopiaRigaFile1", QStringLiteral("Copia la Riga attiva su File"),
       [this] { SalvaSuFileLista(true, false); });
  voce("AggiungiRigaFile1", QStringLiteral("Aggiungi la Riga attiva su File"),
       [this] { SalvaSuFileLista(true, true); });
  voce("CopiaTutteFile1", QStringLiteral("Copia TUTTE le righe su File"),
       [this] { SalvaSuFileLista(false, false); });
  voce("AggiungiTutteFile1", QStringLiteral("Aggiungi TUTTE le righe su File"),
       [this] { SalvaSuFileLista(false, true); });
  voce("IncollaFile1", QStringLiteral("Incolla da File"), [this] { IncollaDaFileLista(); });
  // Qt emits customContextMenuRequested only under this policy. The signal gives a point relative
  // to the widget, hence the mapping to screen coordinates before the popup.
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { MenuTrasferimenti->popup(JvSg->mapToGlobal(p)); });

  connect(ToolButton10, &QToolButton::clicked, this,
          [this] { SalvaSchedaMensile(1, false, false, QString()); });
  connect(ToolButton15_CpRiga, &QToolButton::clicked, this,
          [this] { SalvaSchedaMensile(1, true, false, QString()); });
  connect(ToolButton13, &QToolButton::clicked, this,
          [this] { CaricaSchedaMensile(1, QString()); });
  connect(ToolButton_inc, &QToolButton::clicked, this, [this] { IncollaDaFileLista(); });
  connect(Button_Saldo, &QPushButton::clicked, this, [this] { RiportaSaldoGennaio(); });

  // The first proposed target is this card itself. CopiaRigheSuScheda refuses it, so the user has
  // to pick another card the first time.
  TSaveContoAttivo attivo;
  SalvaContoAttivo(attivo);
  DestinazioneCopia = {attivo, Mese, Anno};
}

void TFormpScheda::SalvaSchedaMensile(int modo, bool soloRigaAttiva, bool accoda,
                                      const QString& percorso) {
  // The cell edit under way is ended first, so that the rows are read after it.
  JvSg->ConcludiModifica();
  QList<RigaScheda> righe;
  if (soloRigaAttiva) {
    // Row 0 is the header, so with no data row active the list stays empty. Without appending,
    // that empties the destination file.
    if (JvSg->currentRow() >= 1) righe.append(Riga(JvSg->currentRow()));
  } else {
    righe = Righe();
  }
  // The check box can only turn appending on; an entry that asks to append does so with the box
  // unticked too.
  SalvaRigheSuFile(righe, SchedaUnicaOk, Mese, Anno, modo == 1 ? PercorsoSchedaPnTmp() : percorso,
                   accoda || CheckBox_Agg->isChecked());
}

void TFormpScheda::CaricaSchedaMensile(int modo, const QString& percorso) {
  const QList<RigaScheda> righe =
      CaricaRigheDaFile(modo == 1 ? PercorsoSchedaPnTmp() : percorso, SchedaUnicaOk);
  // Nothing read means nothing changed, so the card is not marked as modified.
  if (righe.isEmpty()) return;
  // Pasted rows go after the last used row and overwrite none of the rows counted as used.
  const int primo = NumeroRigheScheda() + 1;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // The grid grows only when the rows would reach its end, and then with 150 to spare. With 10
    // rows used and 40 pasted, primo is 11 and rows 11 to 50 are filled; a grid of 51 rows or
    // fewer is set to 201.
    if (primo + int(righe.size()) >= JvSg->rowCount())
      JvSg->setRowCount(primo + int(righe.size()) + 150);
    for (int i = 0; i < int(righe.size()); ++i) ImpostaRiga(primo + i, righe.at(i));
  }
  // The pasted rows are the card's until it is saved: closing asks to save them.
  Modificato = true;
  CalcolaTotali(int(righe.size()));
}

void TFormpScheda::SalvaSuFileLista(bool soloRigaAttiva, bool accoda) {
  // When appending, the chosen file is extended and not replaced, which is why the extra flag is
  // passed. The choice comes back in the global NomeFileScelto, so it is used at once, before
  // another dialog can change it.
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), QString(),
                  SceltaFileSalva | (accoda ? SceltaFileSenzaSostituzione : 0), FiltroLista,
                  QStringLiteral("~29"), DirPrimaNota))
    return;
  SalvaSchedaMensile(2, soloRigaAttiva, accoda, NomeFileScelto);
}

void TFormpScheda::IncollaDaFileLista() {
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0, FiltroLista,
                  QStringLiteral("~29"), DirPrimaNota))
    return;
  CaricaSchedaMensile(2, NomeFileScelto);
}

void TFormpScheda::CopiaRigheSuScheda(bool sposta, bool soloRigaAttiva) {
  JvSg->ConcludiModifica();
  TSaveContoAttivo sorgente;
  // The chooser works through the active account globals, so the source is kept here and put back
  // at the end on every path, a cancelled choice included.
  SalvaContoAttivo(sorgente);
  const QString verbo = sposta ? QStringLiteral("spostare") : QStringLiteral("copiare");
  if (sposta) Modificato = true;
  // The chooser proposes the last target.
  RipristinaContoAttivo(DestinazioneCopia.Conto);
  MeseContoAttivo = DestinazioneCopia.Mese;
  AnnoContoAttivo = DestinazioneCopia.Anno;
  const bool scelta =
      ScegliSchedaPnota(QStringLiteral("Scheda su cui ") + verbo + QStringLiteral(" i dati"), true);
  EsitoCopiaScheda esito;
  if (scelta) {
    // SchedaUnicaOk now describes the chosen account. A single card is the same card when the
    // account matches; a monthly one must match in month and year too, so March and April of one
    // account are different cards.
    const bool stessa = NumContoAttivo == sorgente.NumContoAttivo2 &&
                        (SchedaUnicaOk || (MeseContoAttivo == Mese && AnnoContoAttivo == Anno));
    if (stessa) {
      AvvisaTradotto(QStringLiteral("Non è possibile ") + verbo +
                     QStringLiteral(" i dati sulla stessa scheda di prima nota"));
    } else {
      // The choice is stored before the source becomes active again, because restoring overwrites
      // the globals that hold it. CopiaRigheSuSchedaDestinazione in turn expects the source to be
      // active when it starts.
      SalvaContoAttivo(DestinazioneCopia.Conto);
      DestinazioneCopia.Mese = MeseContoAttivo;
      DestinazioneCopia.Anno = AnnoContoAttivo;
      RipristinaContoAttivo(sorgente);
      // The lower bound of 1 keeps the header row out when no data row is active.
      const int primaRiga = soloRigaAttiva ? std::max(1, JvSg->currentRow()) : 1;
      const int ultimaRiga = soloRigaAttiva ? primaRiga : NumeroRigheScheda();
      QList<RigaScheda> righe;
      for (int r = primaRiga; r <= ultimaRiga; ++r) righe.append(Riga(r));
      esito = CopiaRigheSuSchedaDestinazione(righe, sposta, Mese, Anno, DestinazioneCopia);
      // Source rows are blanked only after the target holds them along with its balances; on
      // failure they stay where they were.
      if (esito.scritto && sposta) {
        for (int r = primaRiga; r <= ultimaRiga; ++r) ImpostaRiga(r, RigaScheda());
        // The moved rows leave the source card's file now: closing it unsaved must not leave
        // them in both cards.
        Salva();
      }
    }
  }
  // The copy only collects these flags, so the user is told here, once for all the rows. After a
  // cancelled choice both are still false.
  if (esito.dataErrata) AvvisaTradotto(QStringLiteral("Data errata"));
  SegnalaDatiErrati(esito.numeroErrato, windowTitle());
  RipristinaContoAttivo(sorgente);
  MeseContoAttivo = Mese;
  AnnoContoAttivo = Anno;
  // Balances of another account or year may have been loaded meanwhile, so the card's own are read
  // back before the totals are worked out.
  if (!SchedaUnicaOk) CaricaSaldiConto(NumContoAttivo, Anno);
  CalcolaTotali(NumeroRigheScheda());
}

void TFormpScheda::RiportaSaldoGennaio() {
  if (SchedaUnicaOk) return;
  JvSg->ConcludiModifica();
  // The totals are worked out again first, since the balance is then read from the label that
  // shows it.
  CalcolaTotali(NumeroRigheScheda());
  const QString testoSaldo = Label[16]->text();
  bool errore = false;
  const double saldo = ConvertiRealeFlag(testoSaldo, CodFormatoImportiPn, errore);
  TSaveContoAttivo attivo;
  SalvaContoAttivo(attivo);
  // CercaCodiceSaldo searches the code list in memory, so the active account's list is loaded
  // before the carry.
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  // The qo:: prefix is needed: inside the class the plain name means this method, which takes no
  // arguments. A figure that cannot be read is carried as 0 and reported just after.
  const bool riportato = qo::RiportaSaldoGennaio(errore ? 0.0 : saldo, Anno);
  SegnalaDatiErrati(errore, windowTitle());
  if (riportato)
    MostraTesto(QStringLiteral("Saldo (") + testoSaldo.trimmed() +
                QStringLiteral(") riportato nella scheda di ") + NomeMese(1) + QLatin1Char(' ') +
                QString::number(Anno + 1));
  RipristinaContoAttivo(attivo);
  // The carry loaded the balances of Anno + 1, so this card's year is loaded again.
  CaricaSaldiConto(NumContoAttivo, Anno);
  // This test does not depend on riportato: with both cells blank the window closes through reject
  // even when the carry failed.
  if (TestoVuoto(JvSg->Cella(0, 1)) && TestoVuoto(JvSg->Cella(2, 1))) reject();
}

}  // namespace qo
