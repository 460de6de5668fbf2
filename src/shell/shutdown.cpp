#include "shell/shutdown.h"

#include "admin/backup/periodic_backup.h"
#include "cashjournal/registration_numbers.h"
#include "exchange/web_shop_export.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/users/access_log.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/program_data.h"
#include "shell/program_entry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

namespace qo {

bool UscitaDaPulsanteFine = false;
bool DatiSostituitiDaRipristino = false;

void AzzeraStatoChiusura() {
  UscitaDaPulsanteFine = false;
  DatiSostituitiDaRipristino = false;
}

void SalvaOpzioniArchivioVariate(RecArchivio* archivio) {
  if (!archivio) return;
  const REC_DATILOC& dat = archivio->DAT;
  // A value that is not a number compares unequal, so it is saved as well.
  if (dat.UltimoCodBar == dat.UltimoCodBar_Prec && dat.Ultm_NumProg == dat.Ultm_NumProg_Prec)
    return;
  SaveDatiArchMulti(archivio);
}

void ChiudiDatiProgramma() {
  ScriviLogAccessi(AccessoFine, TagPostazione());
  LiberaPostazione();
  if (StatoMarcaInstallazione == 2) ScriviDataFile(QDir(DirDati).filePath(FileMarcaInstallazione));
  if (!DatiSostituitiDaRipristino) {
    SaveUltima();
    SaveNumProgrPNota(false);
    for (RecArchivio* archivio :
         {ArchivioArticoli, ArchivioClienti, ArchivioFornitori, ArchivioContatti})
      SalvaOpzioniArchivioVariate(archivio);
  }
  for (RecArchivio** archivio :
       {&ArchivioArticoli, &ArchivioClienti, &ArchivioFornitori, &ArchivioContatti})
    LiberaRecArchivio(*archivio);
  LiberaMessaggio();
  LiberaMessaggioMemo();
}

void TForm1::FormCloseQuery(bool& puoChiudere) {
  // A close the program makes by itself (a start that cannot go on) is never put to the
  // person: a "no" would leave open a window whose data were never loaded.
  if (EsecuzioneEcom || ProgrammaDaChiudere || !ConfermaChiusuraOk || UscitaDaPulsanteFine) return;
  if (!Conferma(QStringLiteral("Confermi uscita dal programma?"))) puoChiudere = false;
}

void TForm1::FormClose() {
  FinestraPrincipaleAperta = false;
  if (!DataPcOk) {
    DataPcOk = true;
    ImpostaDataLavoro();
  }
  if (EsecuzioneEcom) return;

  // A copy refused at the single-copy check never set its folders: it has no log to write.
  if (!DirArchivi.isEmpty()) {
    ScriviLogGenerale(QStringLiteral("Fine uscita"), 999);
    SalvaTuttiLog();
  }
  if (ProgrammaDaChiudere) return;

  // The export reads the registries loaded before a restore: the web shop would get the data
  // the restore replaced.
  if (!DatiSostituitiDaRipristino)
    for (int canale = 0; canale < 2; ++canale)
      if (EcomUscitaOk[canale] && EcomAutomaticoOk[canale])
        EsportaEcommerce(true, EcomConfermaOk[canale], canale);
  if (SalvaAllUscitaOk) SalvataggioPeriodico(false);
  SalvaSpunteMenu();

  if (PageControl1 && !PageControl1->isHidden()) {
    AltezzaPagine = AltezzaPaginePersona();
    QWidget* const schede[] = {TabSheet1, TabSheet2, TabSheet3_Acq, TabSheet4,
                               TabSheet5, TabSheet6, TabSheet7,     TabSheet8};
    AreaAttiva = 0;  // TabSheet_App has no area number
    for (int area = 1; area <= 8; ++area)
      if (schede[area - 1] && PageControl1->currentWidget() == schede[area - 1]) AreaAttiva = area;
    // The last-used values keep the area as its index.
    IndiceAreaAttiva = AreaAttiva - 1;
  }

  ChiudiDatiProgramma();
  SalvaPosizioneFinestra();
}

void TForm1::EscisenzaBackup1Click() {
  SalvataggioPeriodicoOk = false;
  close();
}

void TForm1::ChiudiFinestraPrincipale() {
  // Queued, so that the routine that asked returns first. Reached while a job lets the
  // messages run, the close would be refused as the person's are: it waits for the job's end.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (platform::LavoroInCorso())
          QTimer::singleShot(50, this, [this] { ChiudiFinestraPrincipale(); });
        else
          close();
      },
      Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!ChiusuraEseguita) {
    bool puoChiudere = true;
    FormCloseQuery(puoChiudere);
    if (!puoChiudere) {
      event->ignore();
      return;
    }
    ChiusuraEseguita = true;
    FormClose();
  }
  event->accept();
  // The program ends with its main window, whatever other window is still shown. quit()
  // closes the other windows first, each through its own close handler, but gives up when one
  // of them refuses, which would leave the program running without its main window (and its
  // data already closed above): the loop is ended in any case.
  if (TerminaProgrammaAllaChiusura) {
    QCoreApplication::quit();
    QCoreApplication::exit(0);
  }
}

}  // namespace qo
