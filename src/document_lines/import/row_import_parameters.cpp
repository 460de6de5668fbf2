/*
 * Keeps the parameters for importing document rows from a data file, and picks the file to import.
 * A ParametriImportRecord carries them between the program's settings, the parameters window and
 * saved configuration files. ScegliFileImportDettaglio is the way in for an import: it may first
 * load a configuration, then asks for the file or takes the configured one. The configuration file
 * is read by line number, so RigheConfigurazioneImport and CaricaConfigurazioneImport must agree
 * on the order of the lines.
 */
#include "document_lines/import/row_import_parameters.h"

#include "document_lines/import/row_import_parameters_window.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/result_windows.h"


namespace qo {

namespace {

// The marker that ends a settings file.
const QString MarcatoreFine = QStringLiteral("ScNfilVx9Ukj");
// Counts the end marker: 11 lines of values, 10 empty ones and the marker.
constexpr int RigheConfigurazione = 22;

// Texts written trimmed of characters below 33 at both ends, every character below 32 removed.
QString TestoConfigurazione(const QString& testo) {
  return TogliControlli(PulisciTesto(testo));
}

}  // namespace

// rigaAnteprima is not among the settings, so it keeps the value a new record starts with; only a
// configuration file or the window can supply it.
ParametriImportRecord LeggiParametriImport() {
  ParametriImportRecord p;
  p.file = ImportaDettFile;
  p.codifica = ImportaDettTipo;
  p.separatore = ImportaDettSeparatore;
  p.qualificatore = ImportaDettQualificatore;
  p.mappa = ImportaDettPosizioni;
  p.righeSalta = ImportaDettRigheSalta;
  p.chiediFile = ImportaDettChiediNomeOk;
  p.chiediConfigurazione = ImportaDettChiediTipoOk;
  p.inizializza = ImportaDettDefaultOk;
  p.operazione = ImportaDettDopo;
  p.cartelleDatate = ImportaDettCercaCartelleOk;
  return p;
}

// The mirror of LeggiParametriImport: a new setting has to be added to both, or a round trip
// through the window would lose it.
void ScriviParametriImport(const ParametriImportRecord& p) {
  ImportaDettFile = p.file;
  ImportaDettTipo = p.codifica;
  ImportaDettSeparatore = p.separatore;
  ImportaDettQualificatore = p.qualificatore;
  ImportaDettPosizioni = p.mappa;
  ImportaDettRigheSalta = p.righeSalta;
  ImportaDettChiediNomeOk = p.chiediFile;
  ImportaDettChiediTipoOk = p.chiediConfigurazione;
  ImportaDettDefaultOk = p.inizializza;
  ImportaDettDopo = p.operazione;
  ImportaDettCercaCartelleOk = p.cartelleDatate;
}

QStringList TitoliCampiMappa() {
  QStringList titoli = {QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                        QStringLiteral("Quantità"), QStringLiteral("Prezzo"),
                        QStringLiteral("IVA"), QStringLiteral("UM"),
                        QStringLiteral("Sc% 1"), QStringLiteral("Sc% 2"),
                        QStringLiteral("Sc% 3"), QStringLiteral("Colli")};
  // Ten is the number of fixed titles above, and adding one there means changing it here. Extra
  // columns count from 1, and one without a name is shown by number, such as "Colonna 3".
  for (int n = 1; n <= NumCampiMappaFinestra - 10; ++n) {
    const QString nome = NomeColonnaAgg[n].trimmed();
    titoli << (nome.isEmpty() ? QStringLiteral("Colonna ") + QString::number(n) : nome);
  }
  return titoli;
}

// The order is the file format, so a new value belongs after the eleventh line, in place of a
// padding line; inserting it earlier would shift what existing files mean. chiediConfigurazione is
// not written.
QStringList RigheConfigurazioneImport(const ParametriImportRecord& p) {
  QStringList righe;
  righe << RigaFlag(p.chiediFile) << RigaFlag(p.inizializza)
        << RigaIntero(p.codifica) << RigaIntero(p.operazione)
        << TestoConfigurazione(p.file) << TestoConfigurazione(p.separatore)
        << TestoConfigurazione(p.mappa) << FormattaNumeroSenzaSep(p.righeSalta)
        << FormattaNumeroSenzaSep(p.rigaAnteprima) << TestoConfigurazione(p.qualificatore)
        << RigaFlag(p.cartelleDatate);
  while (righe.size() < RigheConfigurazione - 1) righe << QString();
  righe << MarcatoreFine;
  return righe;
}

bool SalvaConfigurazioneImport(const QString& percorso, const ParametriImportRecord& p) {
  QString errore;
  if (platform::SalvaRigheTesto(percorso, RigheConfigurazioneImport(p), &errore)) return true;
  ErroreTreParti(QStringLiteral("SalvaIn"), QStringLiteral(" \"") + percorso + QStringLiteral("\": "),
                 errore);
  return false;
}

// Returns false without touching p when the path is blank, which gives no message, or when the
// file cannot be read, which does. Malformed numbers do not stop the load: they are reported once
// at the end and the result is still true.
bool CaricaConfigurazioneImport(const QString& percorso, ParametriImportRecord& p) {
  QStringList righe;
  if (percorso.trimmed().isEmpty() || !platform::LeggiRigheTesto(percorso, righe)) {
    if (!percorso.trimmed().isEmpty())
      ErroreTreParti(QStringLiteral("CaricaDa >>> "), percorso,
                     QStringLiteral(": il file non può essere letto"));
    return false;
  }
  while (righe.size() < RigheConfigurazione) righe << QString();
  bool errore = false;
  // The three helpers take line numbers from 1, while the texts below index the list from 0:
  // flag(1) reads righe[0], and the file name, the fifth line, is righe[4]. The padding above
  // keeps these indexes valid for a short file, whose absent lines read as empty, 0 or false.
  const auto flag = [&](int n) { return righe[n - 1] == QLatin1String("1"); };
  const auto intero = [&](int n) {
    const QString t = righe[n - 1].trimmed();
    if (t.isEmpty()) return 0;
    const int v = ConvertiInteroFlag(t, errore);
    return v < 0 ? 0 : v;
  };
  // For the two values written by FormattaNumeroSenzaSep, which are read back as formatted
  // numbers. As in intero, an empty line or a negative value gives 0.
  const auto numero = [&](int n) {
    const QString t = righe[n - 1].trimmed();
    if (t.isEmpty()) return 0;
    const int v = static_cast<int>(LeggiNumeroEsp(t, errore));
    return v < 0 ? 0 : v;
  };
  p.chiediFile = flag(1);
  p.inizializza = flag(2);
  p.codifica = intero(3);
  p.operazione = intero(4);
  p.file = righe[4];
  p.separatore = righe[5];
  p.mappa = righe[6];
  p.righeSalta = numero(8);
  p.rigaAnteprima = numero(9);
  p.qualificatore = righe[9];
  p.cartelleDatate = flag(11);
  SegnalaDatiErrati(errore, percorso);
  return true;
}

QString FiltroFileImport() {
  // Qt separates the filters of a file dialog with ";;", and the first one is selected when it
  // opens.
  return QStringLiteral("File Dati (*.txt *.csv);;File testo (*.txt);;File csv (*.csv);;"
                        "Tutti i file (*)");
}

bool ScegliFileImportDettaglio(QString& file) {
  file.clear();
  // Comes first because the loaded configuration can replace both the file name and the
  // ask-for-file setting tested next. Cancelling it cancels the import, with file left empty.
  if (ImportaDettChiediTipoOk && !ApriParametriImport(true)) return false;
  if (ImportaDettChiediNomeOk || ImportaDettFile.trimmed().isEmpty()) {
    const QString configurato = ImportaDettFile.trimmed();
    const QString cartella = CartellaFileODati(configurato, DirDati);
    // The proposed name is the configured file's name alone, never a path of its own.
    const QString proposto = NomeFileSicuro(NomeFileSenzaCartella(configurato));
    const QString iniziale =
        proposto.isEmpty() ? cartella : cartella + QLatin1Char('/') + proposto;
    file = platform::Porta().ScegliFileDaAprire(QStringLiteral("Importare i dati da:"), iniziale,
                                                FiltroFileImport());
  } else {
    file = ImportaDettFile;
  }
  // Empty here means that the file dialog was cancelled.
  if (file.isEmpty()) return false;
  platform::Bip();
  return true;
}

// True means that a saved configuration was loaded into the settings. The window path returns
// false even after it has stored the accepted parameters, so its result does not tell whether they
// were confirmed.
bool ApriParametriImport(bool configurazione) {
  ParametriImportRecord p = LeggiParametriImport();
  if (configurazione) {
    // The window is not shown: the saved configuration is picked and read.
    const QString scelto =
        GestioneConfigurazioni(QString(), QString(), QString(), TipoConfigurazioneImportRighe,
                               QString(), QString(), QString(), false, false, false);
    if (scelto.isEmpty() || !CaricaConfigurazioneImport(scelto, p)) return false;
    // A configured file that does not exist is only reported; the configuration is applied all the
    // same.
    if (!p.file.trimmed().isEmpty() && !platform::EsisteFile(p.file))
      ErroreConPrefisso(QStringLiteral("File non trovato"), QStringLiteral(": ") + p.file);
    // The configuration file has no line for this flag, so the present setting is kept.
    p.chiediConfigurazione = ImportaDettChiediTipoOk;
    ScriviParametriImport(p);
    return true;
  }
  TFormpImpDat finestra;
  finestra.MostraParametri(p);
  // Closing the window without accepting leaves the settings as they were.
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  ScriviParametriImport(finestra.LeggiParametri());
  return false;
}

void ParametriImportDettaglio() {
  ApriParametriImport(false);
}

}  // namespace qo
