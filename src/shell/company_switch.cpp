#include "shell/company_switch.h"

#include "admin/start_services.h"
#include "cashjournal/active_account.h"
#include "document_lines/editor/line_editor_windows.h"
#include "documents/store/state_reset.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "receivables/agent_commissions.h"
#include "registry/state_reset.h"
#include "shell/main_window.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility.h"
#include "shell/program_data.h"
#include "shell/shutdown.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qo {

bool CambioAziendaConAccessiOk = false;

void AzzeraStatoCambioAzienda() {
  CambioAziendaConAccessiOk = false;
}

namespace {

constexpr int CodiceFineCambioAzienda = 998;
constexpr int CodiceAvvioAltraAzienda = 79;
const QString NomeVoceSelezionaAzienda = QStringLiteral("SelezionaAzienda1");

QString InCartella(const QString& cartella, const QString& nome) {
  QString c = cartella;
  while (c.endsWith(QLatin1Char('/'))) c.chop(1);
  return c + QLatin1Char('/') + nome;
}

// "Seleziona Attività / Studio" is offered: with no main window (a caller without one) the
// command counts as offered.
bool SelezionaAziendaVisibile(const TForm1* finestra) {
  return finestra == nullptr || !finestra->VoceNascosta(NomeVoceSelezionaAzienda);
}

// The main window shows the new company's names, accounts and texts (each routine does
// nothing while there is no main window).
void AggiornaFinestraDopoCambio(const TForm1* finestra) {
  ImpostaCaptionCodici();
  AggiornaComboConti();
  ImpostaCaptionMesi();
  AggiornaPannelliPrincipali();
  AggiornaContoAttivo();
  if (finestra != nullptr && finestra->ComboBox1 != nullptr)
    ImpostaContoAttivo(finestra->ContoScelto());
  ImpostaVociDatiEC();
  AggiornaTestiStato();
}

void CancellaFileUscita() {
  for (const QString& nome : FileUscitaTemporanei) {
    const QString percorso = InCartella(DirProgramma, nome);
    if (QFileInfo(percorso).isFile() && !QFile::remove(percorso))
      ScriviErroreDebug(QStringLiteral("Impossibile cancellare ") + percorso, 0);
  }
}

}  // namespace

QString NomeFileAziendaPostazione(const QString& nomeBase) {
  const int postazione = std::clamp(NumPostazione, 1, std::max(1, NumPostazioni));
  return nomeBase + QLatin1Char('_') + NumeroDueCifre(postazione) + EstensioneFileAzienda;
}

bool SalvaFileAzienda(const QString& cartellaComune, const QString& nomeBase) {
  const QString sorgente = InCartella(cartellaComune, nomeBase + EstensioneFileAzienda);
  if (!QFileInfo(platform::TrovaPercorso(sorgente)).isFile()) return true;
  return CopiaFile(sorgente, PercorsoArchivi(NomeFileAziendaPostazione(nomeBase)));
}

void RipristinaFileAzienda(const QString& cartellaComune, const QString& nomeBase) {
  QString sorgente = PercorsoArchivi(NomeFileAziendaPostazione(nomeBase));
  if (!QFileInfo(platform::TrovaPercorso(sorgente)).isFile())
    sorgente = PercorsoArchivi(nomeBase + EstensioneFileAzienda);
  CopiaFile(sorgente, InCartella(cartellaComune, nomeBase + EstensioneFileAzienda));
}

QStringList FileAziendaDaScambiare(bool scambiaImpostazioni) {
  QStringList nomi;
  if (scambiaImpostazioni) nomi << QStringLiteral("qoSys") << QStringLiteral("qoultima");
  const QString quarto = TestoVuoto(NomeArchivioContatti) ? NomeArchivioContattiPredefinito
                                                          : NomeArchivioContatti.trimmed();
  for (const QString& archivio :
       {NomeArchivioClienti, NomeArchivioFornitori, NomeArchivioArticoli, quarto})
    nomi << archivio + QStringLiteral("_m");
  return nomi;
}

void CambiaFileAzienda(const QString& cartella, bool scambiaImpostazioni, TForm1* finestra) {
  if (TestoVuoto(cartella)) return;
  if (finestra == nullptr) finestra = Form1;
  SalvaSpunteMenu();
  ChiudiDatiProgramma();
  // Nothing of the company left is read for the next one: its current document with its
  // header and party, the current row's article and the price table loaded last, the
  // parameters and last choices of its document types, the VAT descriptions of its table, the
  // record files of its registries, the record editor's record, the lookup table loaded last,
  // its categories, the search history shown and the kind of its active account. The rest of
  // the program data IniziaDatiProgr sets again below.
  AzzeraStatoDocumentiAzienda();
  AzzeraStatoProvvigioni();
  AzzeraStatoRigheDocumentoAzienda();
  AzzeraStatoTipiDocumento();
  AzzeraStatoArchiviAzienda();
  AzzeraStatoContoAttivo();

  // The fourth registry's name is the one of the company being left, for both directions.
  const QStringList nomi = FileAziendaDaScambiare(scambiaImpostazioni);
  bool salvati = true;
  for (const QString& nome : nomi) salvati = SalvaFileAzienda(DirSys, nome) && salvati;
  // The new company's files go over the common ones only once the current company's are
  // kept and the folder settings name the new company; otherwise the current company
  // starts again as it was, its own files untouched.
  if (salvati) {
    ImpostaCartelleDefault(cartella);
    salvati = SaveDirSys();
  }
  if (salvati) {
    for (const QString& nome : nomi) RipristinaFileAzienda(DirSys, nome);
  } else {
    MostraErrore(QStringLiteral(
        "Cambio di azienda annullato: impossibile salvare i file dell'azienda corrente"));
  }

  IniziaDatiProgr();

  AggiornaFinestraDopoCambio(finestra);
  ChiudiMessaggio();
  CancellaFileUscita();
  AggiornaNomiMenu();
}

bool LoginCambioAziendaRichiesto(bool avvio) {
  return avvio || !CambioAziendaConAccessiOk || !NoPasswordCambioAziendaOk;
}

bool CambiaAzienda(bool avvio, TForm1* finestra) {
  if (finestra == nullptr) finestra = Form1;
  if (!SelezionaAziendaVisibile(finestra) || !ScegliAzienda() || TestoVuoto(CartellaAziendaScelta))
    return true;
  ScriviLogGenerale(QStringLiteral("Fine Cambio Azienda"), CodiceFineCambioAzienda);
  SalvaTuttiLog();
  CambiaFileAzienda(CartellaAziendaScelta, !StessaPersonalizzazioneOk, finestra);

  ImpostaVisibilitaAree(false);
  CaricaUtenti();
  GestioneUtentiCondivisaOk = GestioneUtentiAttiva;
  AggiornaColoriPrincipale();

  bool risultato = true;
  if (LoginCambioAziendaRichiesto(avvio) && !LoginConArchivi(false)) {
    risultato = false;
    if (finestra != nullptr) finestra->ChiudiFinestraPrincipale();
  } else {
    ScriviLogGenerale(QStringLiteral("Avvio altra Azienda"), CodiceAvvioAltraAzienda);
  }
  if (GestioneUtentiAttiva) CambioAziendaConAccessiOk = true;
  AbilitaComandiAnagrafica();
  return risultato;
}

}  // namespace qo
