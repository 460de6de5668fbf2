#pragma once

// The web-shop export of one registry: the registry's fields and the element's additional
// values as the sources of the field-specification engine, the choice of the elements (all,
// marked, searched, modified since the last export), the run that writes the file and then
// uploads it by FTP with the photos, calls the web command and copies the photos, and the
// parameter file's settings lines of this export.

#include "exchange/fieldexport/field_export_engine.h"
#include "registry/archive/archive_context.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qo {

// The source number of the "AD" tags (the element's additional values) in the engine.
inline constexpr int TabellaAggiuntiviWebShop = 100;

// Registry numbers of the export: 1 articles, 2 customers, 3 suppliers.
// The key of the registry's parameter files ("~25", "~26", "~27"); empty outside 1..3.
QString ChiaveRegistroWebShop(int registro);
// The open registry of the number; null when it is not open.
RecArchivio* ArchivioRegistroWebShop(int registro);
// The logical field of the "contrassegnato" mark: 83 articles, 61 customers, 46 suppliers.
int CampoContrassegnoWebShop(int registro);
// "" for channel 0, "_2" for channel 1.
QString SuffissoCanaleWebShop(int canale);
// The parameter file of a name ("Ultima", "Default") for the channel and registry.
QString PercorsoParametriWebShop(const QString& nome, int canale, int registro);
// "App_CmExp" + key + ".tmp" in the archives folder: the copy shared between workstations.
QString PercorsoParametriCondivisiWebShop(int registro);
// The control file of "Esportare solo quelli modificati", one per channel and registry, in the
// program's temporary folder: "CntrMod15_" + registry number (+ "_2" for channel 1) + ".tmp".
QString PercorsoControlloModificati(int canale, int registro);

// The settings of the web-shop window beyond the engine's.
struct ImpostazioniWebShop {
  bool specCli = false;         // CheckBox_SpCli: the specifications beside the registry table
  bool specCos = false;         // CheckBox_SpCos: the specifications beside the constants
  bool importaSpec = false;     // CheckBox3 "Importa file specifiche"
  int esportare = 0;            // RadioGroup_Exp: 0 all, 1 marked, 2 searched
  int campoModificati = 0;      // ComboBox_CpMod item: 0 "< Scegliere >", n field n
  bool soloModificati = false;  // CheckBox_CpMod
  bool ftpFile = false;         // CheckBox_FtpFile
  QString host;                 // Ed_Host
  QString utente;               // Ed_Username
  QString password;             // Ed_Password
  QString porta;                // Ed_Port, as typed
  QString nomeRemoto;           // Ed_nfRemote: blank = the file's own name
  bool comandoWeb = false;      // CheckBox_WebCom
  QString comando;              // Ed_WebCom
  bool foto = false;            // CheckBox_Foto
  QString cartellaFoto;         // Ed_CartFoto: prefix of the remote photo names
  bool ftpFoto = false;         // CheckBox_FtpFoto
  bool foto2 = false;           // CheckBox_Foto2
};

// The pending records of the control file of modified elements: read whole before the
// elements are filtered, changed in memory, written whole only after the export succeeded, so
// that a failed run leaves every "modified" mark as it was.
struct ControlloModificati {
  QString percorso;
  QByteArray dati;      // 16-byte records
  bool attivo = false;  // the filter ran and dati must be saved after success
};
inline constexpr int DimensioneRecordModificati = 16;

// One run of the export on a registry: the engine, the window's settings and the state.
struct EsportazioneWebShop {
  EsportazioneWebShop(int registro, int canale, bool nonPresidiata);
  // The engine's routines point at this object: it stays where it was made.
  EsportazioneWebShop(const EsportazioneWebShop&) = delete;
  EsportazioneWebShop& operator=(const EsportazioneWebShop&) = delete;

  int registro = 1;
  QString chiave;
  int canale = 0;
  bool nonPresidiata = false;
  RecArchivio* archivio = nullptr;
  EsportazioneCampi motore{VarianteCampi::WebShop};
  ImpostazioniWebShop web;
  QString fileParametri;  // the parameter file in use
  QString caption;        // the window's caption, written in the log

  // The run.
  const ELEM* elemento = nullptr;  // the current element
  int esportati = 0;
  bool righeScritte = false;
  QString risultato;  // the result text of the upload, the web command and the photos
  ControlloModificati controllo;
  QHash<QString, QString> descrizioniTabelle;  // table + "\n" + code -> description
  QByteArray byteElemento_;  // the current element's stored text, decoded by ImpostaElemento

  // Sets the current element; its stored text is decoded once, its fields cut from it as they
  // are asked for.
  void ImpostaElemento(const ELEM* e);
  // The sources of the engine: table 4 row n = field n of the current element; "AD" tags.
  QString ValoreCampoElemento(int campo);
  // Field campo of the current element as its stored bytes, when they are what
  // ValoreCampoElemento gives (false when a category or table name may take their place).
  bool ByteCampoElemento(int campo, QByteArrayView& byte) const;
  QString ValoreAggiuntivo(int n);
};

// The notes lines joined with CR LF (AD2) and the notes on one line (AD4: every control
// character a blank, runs of blanks reduced to one).
QString NoteSuUnaRiga(const QString& note);

// The insertion marker "<#NF=path>" of a position's text: the marker is taken out and the text
// trimmed; the path (trimmed) comes back in percorso. False when the text holds none.
bool EstraiMarcatoreFile(QString& testo, QString& percorso);

// The filter "Esportare solo quelli modificati" on field campo of the selected elements: the
// control file is read (a missing one compares nothing), each selected element whose first 15
// characters of the field equal its record is deselected, the others are recorded in memory.
void FiltraElementiModificati(EsportazioneWebShop& e, int campo);
// Writes the control file's records whole; false (the file as it was) when it cannot.
bool SalvaControlloModificati(const ControlloModificati& c);

// The photos: (photo file, code + ".jpg") of every selected element whose photo code is not
// blank and whose photo file (the second with foto2) exists.
QList<QPair<QString, QString>> FotoSelezionate(const EsportazioneWebShop& e);
// Copies the photos into the export folder; the result text.
QString EsportaFoto(const EsportazioneWebShop& e, const QString& cartella);
// Uploads the file (and the photos); the result text; ok false when anything failed.
QString CaricaSuFtp(const EsportazioneWebShop& e, const QString& percorso, bool& ok);
// Calls the web command; the result text.
QString LanciaComandoWeb(const QString& comando);

// Sets up the engine for the registry: the tables (the registry's fields and 150 constants),
// the sources, the settings lines and the inserted files.
void PreparaEsportazioneWebShop(EsportazioneWebShop& e);
// The starting values of a registry without parameter files.
void ImpostazioniInizialiWebShop(EsportazioneWebShop& e);
// The parameters of the run: unattended the channel's Default file, else (or when it cannot be
// read) the channel's Ultima file, else the starting values; then the proposed file name.
void CaricaParametriWebShop(EsportazioneWebShop& e);

// The whole run of the web-shop variant; true when the element loop ended and the file was
// written (and, when asked, sent).
bool ScriviFileEsportazioneWebShop(EsportazioneWebShop& e);

// The settings lines of the parameter file (31 lines) written and read.
void ScriviImpostazioniWebShop(const EsportazioneWebShop& e, QStringList& righe);
void LeggiImpostazioniWebShop(EsportazioneWebShop& e, LettoreRigheCampi& r);
// Names of the registry table (column 1 = field name) set from the registry.
void ImpostaNomiWebShop(EsportazioneWebShop& e);

// The log line of an export that wrote its rows (without the stamp's "2 " handling of the
// caller: stamp is given whole).
QString RigaLogWebShop(const EsportazioneWebShop& e, const QString& stamp);

}  // namespace qo
