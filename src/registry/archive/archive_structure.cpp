/*
 * Keeps an archive's field definitions in line-based text files and in memory, where a value's
 * meaning comes only from the position of its line. LOAD_A1K reads the structure through
 * LettoreRighe into a scratch copy, checks it against the record size, hands it to the caller and
 * lets LoadCorrispLoc lay the workstation's own activation flags over the defaults.
 * RigheStrutturaArchivio must emit the same sections in the same order as LOAD_A1K reads them.
 * Default field names live in a separate file and in NomeCampiDef3, and a change to them is
 * followed by AggiornaCorrispondenzeCampi. Starts of the older layout survive loading unchanged
 * until ConvertiStrutturaVecchia is called.
 */
#include "registry/archive/archive_structure.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace qo {

namespace {

// Attempts to open the structure file before giving up.
constexpr int TentativiLetturaStruttura = 4;
// Starts of the older layout carry this offset.
constexpr int ScostamentoStrutturaVecchia = 15000;

QString PercorsoStruttura(const QString& nome) {
  return PercorsoCompleto(DirArchivi, nome + QStringLiteral(".A1K"));
}

QString PercorsoNomiPredefiniti(const QString& nome) {
  return PercorsoCompleto(DirArchivi, nome + QStringLiteral(".NCD"));
}

// The activation file is used only per workstation in network mode.
bool AttivazionePerPostazione() {
  // When this is false, LoadCorrispLoc stops at the default flags and SaveCorrispLoc writes
  // nothing, so a forced close can't touch the activation file.
  return ModoRete && CampiAnagraficaPerUtenteOk && !ChiusuraForzataOk;
}

// Each value owns exactly one line in these files, so a line break inside a text would shift every
// value after it on the next load. Spaces at either end do not survive a save.
QString RigaTestoPulita(const QString& testo) {
  return PulisciControlli(testo).trimmed();
}

// Reads the lines of a text file one by one; past the end every line is empty. A bad
// number reads as 0 and sets the error flag.
class LettoreRighe {
 public:
  explicit LettoreRighe(QStringList righe) : righe_(std::move(righe)) {}
  // Lets LOAD_A1K tell a file that stops after the mandatory part from one that goes on with
  // further sections.
  bool Finito() const { return indice_ >= righe_.size(); }
  QString Testo() { return Finito() ? QString() : righe_[indice_++]; }
  // The same flag goes by reference into each conversion, so callers look at it once, after their
  // last read, instead of after every number.
  int Intero() { return ConvertiInteroFlag(Testo().trimmed(), errore_); }
  // Any number above zero counts as set: 2 reads as true, -1 as false.
  bool Flag() { return Intero() > 0; }
  bool errore_ = false;

 private:
  QStringList righe_;
  qsizetype indice_ = 0;
};

// Writes one of an archive's description files; a failure is logged under the label and the
// person is told which file was not saved and why.
bool ScriviFileDescrizione(const QString& percorso, const QStringList& righe,
                           const QString& etichetta) {
  QString motivo;
  // The I/O check below runs after a success as well as after a failure, but the returned value
  // and the message depend on this result alone.
  const bool scritto = platform::SalvaRigheTesto(percorso, righe, &motivo);
  ControllaIOScrittura(etichetta);
  if (!scritto)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + QLatin1Char(')'));
  return scritto;
}

// Used for files that could be opened but whose content is refused; a file that can't be opened
// gets a different message in LOAD_A1K.
void RifiutaStruttura(const QString& nome, const QString& motivo) {
  ErroreTreParti(QStringLiteral("La struttura dell'archivio "), nome,
                 QStringLiteral(" non e' valida: ") + motivo);
}

// The reason why the fields cannot lie in the records of the class, empty when they do.
// Starts and lengths of the older layout are taken as the conversion will leave them.
QString ControllaCampiNelRecord(int arita, int classe, const TINF_CAMPI& campi) {
  // A class without a positive text capacity is refused first, since no field could be measured
  // against it.
  const int capacita = CapacitaTesto(classe);
  if (capacita <= 0)
    return QStringLiteral("classe di dimensione dei record sconosciuta (") +
           QString::number(classe) + u')';
  // The layout is decided for the whole structure before any field is checked: one start of 15000
  // or more is enough to change how the lengths of all fields are read, including fields that come
  // before it.
  bool vecchia = false;
  for (int i = 1; i <= arita; ++i)
    if (campi[i].InizioCampo >= ScostamentoStrutturaVecchia) vecchia = true;
  for (int i = 1; i <= arita; ++i) {
    int inizio = campi[i].InizioCampo;
    int lungh = campi[i].LunghCampo;
    if (vecchia && inizio >= ScostamentoStrutturaVecchia) inizio -= ScostamentoStrutturaVecchia;
    // Same arithmetic as ConvertiStrutturaVecchia, and the two must change together. A stored
    // start of 15011 with length 230 is checked as start 11, length 30, ending at character 40. A
    // length of exactly 100 is left alone.
    if (vecchia && lungh > 100) lungh %= 100;
    // Starts count from 1, so the last character is start + length - 1. With a capacity of 100,
    // start 91 and length 10 end at 100 and fit, while start 92 ends at 101 and is refused. The
    // sum is made in 64 bits because both numbers come straight from the file and could overflow
    // an int.
    if (inizio < 1 || lungh < 0 || static_cast<qint64>(inizio) + lungh - 1 > capacita)
      return QStringLiteral("il campo ") + QString::number(i) + QStringLiteral(" (") +
             campi[i].NomeCampo + QStringLiteral(") e' fuori dal record");
  }
  return QString();
}

// Customers-like names 22..76.
const char* const NomiClienti[] = {
    "Categoria A",
    "Categoria B",
    "Categoria C",
    "Dest.Merce -Nome",
    "Dest.Merce -Indirizzo",
    "Dest.Merce -Città",
    "Attivo S/N",
    "Note ...",
    "Email",
    "Scadenza",
    "Colore sfondo",
    "Banca d'Appoggio",
    "Codice ABI",
    "Codice CAB",
    "Gruppi per la ricerca",
    "Condizioni di Pagamento",
    "Provvigione Agente %",
    "Provvig. Sub-Agente %",
    "Tipo Incasso",
    "Fatturato Medio",
    "Percorso cartella",
    "Ritenuta d'Acconto",
    "Contributo Cassa",
    "Ricerca Rapida",
    "IVA sui documenti",
    "Esenzione CONAI in %",
    "Emettere Fattura Elettr. S/N",
    "Persona Fisica (S/N)",
    "Prefisso fiscale paese (IT)",
    "Titolo Onorifico",
    "Numero codice EORI",
    "Codice Ufficio o SdI",
    "Tipo trasferimento DdT",
    "Split Payment (S/N)",
    "Codice Punto Vendita GDO",
    "Privato o Ente (P/E)",
    "PEC",
    "Codice Fornitore GDO",
    "Tracciato Record GDO",
    "Esportare su Ecommerce S/N",
    "Info x il documento",
    "Fatturato Ultimo Anno",
    "Stabile Organizzazione -Indirizzo",
    "Rappresentante Fiscale -Paese",
    "Pagamento FE",
    "Punti Fedeltà",
    "Codice Lotteria scontrino",
    "Attribuire i Punti Fedeltà (S/N)",
    "Addebitare importo bollo (S/N)",
    "Telefono",
    "Data di nascita",
    "Luogo di nascita",
    "Rimanenze Tabella Vuoti",
    "Data iniziale Vuoti",
    "Data aggiornamento Vuoti",
};

// Suppliers-like names 22..56.
const char* const NomiFornitori[] = {
    "Cod. Prima Nota",
    "Attivo S/N",
    "Note ...",
    "Email",
    "Scadenza",
    "Colore sfondo",
    "Gruppi per la ricerca",
    "Condizioni di Pagamento",
    "Tipo Pagamento",
    "Fatturato Medio",
    "Percorso cartella",
    "Ritenuta d'Acconto",
    "Contributo Cassa",
    "Ricerca Rapida",
    "IVA sui documenti",
    "Prefisso Lotti",
    "Categoria A",
    "Categoria B",
    "Categoria C",
    "Persona Fisica (S/N)",
    "Rag.Soc. Esportazione Doc.",
    "Codice x Esportazione Doc.",
    "Provvigione Agente %",
    "Provvig. Sub-Agente %",
    "Esportare su Ecommerce S/N",
    "Info x il documento",
    "Codice Ufficio o SdI",
    "PEC",
    "Prefisso fiscale paese (IT)",
    "Prefisso Cod.Art. Fornitore",
    "Fatturato Ultimo Anno",
    "Pagamento FE",
    "Rimanenze Tabella Vuoti",
    "Data iniziale Vuoti",
    "Data aggiornamento Vuoti",
};

// Names 1..21, common to both catalogues.
const char* const NomiComuni[] = {
    "Ragione Sociale",
    "Continuazione Rag. Soc.",
    "Indirizzo",
    "Città",
    "Provincia",
    "CAP",
    "Regione",
    "CODICE",
    "Partita IVA",
    "Codice Fiscale",
    "Fatturato Precedente",
    "Fatturato Attuale",
    "Incremento Fatturato",
    "Saldo Attuale",
    "Fatturato Complessivo",
    "Data Ultima Fornitura",
    "Importo Ultima Fornitura",
    "Fido Concesso",
    "Codice Scadenze",
    "Sconto",
    "Listino",
};

// The tables are addressed by field number, so a name's place in its table is its number.
// Inserting or removing an entry renumbers all those after it.
constexpr int NumeriComuni = std::size(NomiComuni);
constexpr int UltimoCliente = NumeriComuni + static_cast<int>(std::size(NomiClienti));
constexpr int UltimoFornitore = NumeriComuni + static_cast<int>(std::size(NomiFornitori));
// Stops the build when a table gains or loses a name: 21 common plus 55 gives 76, 21 plus 35 gives
// 56. Two names swapped within a table would pass unnoticed.
static_assert(UltimoCliente == 76 && UltimoFornitore == 56);

// The purchase-cost fields of the articles' catalogue.
constexpr int NumeriCostiArticoli[] = {15, 28, 29, 30, 31, 33, 41, 43, 44, 52, 60, 84, 61};

}  // namespace

// Returns false with the output arguments untouched when the file can't be opened or is refused.
// Unreadable numbers after the field count don't refuse the file: they are reported at the end and
// the result is still true. Starts of the older layout are handed over as stored, offset included.
bool LOAD_A1K(QString& nome, int& Arita, int& TP_ARC, TINF_CAMPI& campi, int& NUMARCH) {
  const QString percorso = PercorsoStruttura(nome);
  QStringList righe;
  bool aperto = false;
  // Tries again at once after a failed read, up to four times, and leaves the loop on the first
  // success.
  for (int tentativo = 0; tentativo < TentativiLetturaStruttura && !aperto; ++tentativo) {
    aperto = platform::LeggiRigheTesto(percorso, righe);
    // The check stands on the left of the && so that it runs even when the read failed; an attempt
    // counts only if both agree.
    aperto = ControllaIOLettura(QStringLiteral("LOAD_A1K >>> ") + percorso) && aperto;
  }
  if (!aperto) {
    // The message appears only for an archive that ArchivioPrincipale accepts and not during a
    // forced close; otherwise the caller just gets false.
    if (!ChiusuraForzataOk && ArchivioPrincipale(nome, false))
      ErroreTreParti(QStringLiteral("L' archivio "), nome, QStringLiteral(" non e' su disco"));
    return false;
  }

  // Everything is read into a copy: a refused file leaves the caller's data as it was.
  TestoNumeroErrato.clear();
  LettoreRighe r(righe);
  r.Testo();  // the leading "0"
  // The count has its own error flag because every later position depends on it: a bad count
  // refuses the file, while a bad number elsewhere is only reported.
  bool contoErrato = false;
  const QString rigaConto = r.Testo().trimmed();
  const int arita = ConvertiInteroFlag(rigaConto, contoErrato);
  // The four lines of the header are the leading "0", the field count, the archive number and the
  // record class.
  if (righe.size() < 4 || rigaConto.isEmpty() || contoErrato) {
    RifiutaStruttura(nome, QStringLiteral("il file e' incompleto o illeggibile"));
    return false;
  }
  // Must come before the count is used to index the field array, which is addressed from 1 up to
  // MaxCampiArchivio.
  if (arita < 0 || arita > MaxCampiArchivio) {
    RifiutaStruttura(nome, QStringLiteral("dichiara ") + QString::number(arita) +
                               QStringLiteral(" campi (al massimo ") +
                               QString::number(MaxCampiArchivio) + u')');
    return false;
  }
  // Only the header and the name, start and length of each field are mandatory: 10 fields need at
  // least 34 lines. The sections after them may be missing.
  if (righe.size() < 4 + 3 * arita) {
    RifiutaStruttura(nome, QStringLiteral("il file e' troncato"));
    return false;
  }

  auto nuovi = std::make_unique<TINF_CAMPI>();
  TINF_CAMPI& d = *nuovi;
  AzzeraDefinizioniCampi(d);
  const int numArch = r.Intero();
  const int classe = r.Intero();
  for (int i = 1; i <= arita; ++i) {
    d[i].NomeCampo = r.Testo();
    // Keeps every field within the count from having an empty name.
    if (d[i].NomeCampo.isEmpty()) d[i].NomeCampo = QStringLiteral("#");
    d[i].InizioCampo = r.Intero();
    d[i].LunghCampo = r.Intero();
  }
  // In a file that ends after the mandatory part, NUMOK and ARRNM keep what AzzeraDefinizioniCampi
  // gave them. The later sections have no such test and simply read empty lines past the end.
  if (!r.Finito()) {
    for (int i = 1; i <= arita; ++i) {
      d[i].NUMOK = r.Intero();
      d[i].ARRNM = r.Intero();
    }
  }
  for (int i = 1; i <= arita; ++i) {
    d[i].LHELP = r.Testo();
    d[i].LFORM = r.Testo();
    d[i].NFINF = r.Testo();
    d[i].NFTAB = r.Testo();
    d[i].MODIF = r.Intero();
    if (d[i].NFTAB.trimmed().isEmpty())
      d[i].NFTAB = PrefissoTabellaCampo(AArtCliFor7, d[i].NomeCampo, QString(), false);
  }
  // From here the file is grouped by attribute, not by field: one flag for all the fields, then
  // the next flag for all the fields. Merging these loops would assign the lines to the wrong
  // fields.
  for (int i = 1; i <= arita; ++i) d[i].CampoAttivoOk_0Ana1Ric_Def[0] = r.Flag();
  for (int i = 1; i <= arita; ++i) d[i].EsisteTabOk = r.Flag();
  for (int i = 1; i <= arita; ++i) {
    d[i].TpInfo = r.Intero();
    d[i].Colore = r.Intero();
    d[i].NumPgVis = r.Intero();
  }
  // The flags at index 1 form the last section. If none of them is set, because the section is
  // absent or all its flags are off, each field takes its flag at index 0 instead. A structure
  // saved with all of them off therefore doesn't come back that way.
  bool ricercaAttiva = false;
  for (int i = 1; i <= arita; ++i) {
    d[i].CampoAttivoOk_0Ana1Ric_Def[1] = r.Flag();
    ricercaAttiva = ricercaAttiva || d[i].CampoAttivoOk_0Ana1Ric_Def[1];
  }
  if (!ricercaAttiva)
    for (int i = 1; i <= arita; ++i)
      d[i].CampoAttivoOk_0Ana1Ric_Def[1] = d[i].CampoAttivoOk_0Ana1Ric_Def[0];

  // Last test before the caller's data is touched; it needs the starts and lengths of all the
  // fields, since one of them can mark the whole structure as old.
  const QString fuori = ControllaCampiNelRecord(arita, classe, d);
  if (!fuori.isEmpty()) {
    RifiutaStruttura(nome, fuori);
    return false;
  }

  // From here on the load can't fail any more, so the outputs are set together.
  SegnalaDatiErrati(r.errore_, percorso);
  Arita = arita;
  NUMARCH = numArch;
  TP_ARC = classe;
  // Replaces the whole array, including positions beyond the count. It must precede
  // LoadCorrispLoc, which derives the current flags from the defaults copied here.
  campi = d;
  LoadCorrispLoc(nome, Arita, campi);
  return true;
}

// Produces 4 header lines and 16 lines per field, so 10 fields give 164 lines. Only the default
// activation flags are written; the current ones belong to SaveCorrispLoc.
QStringList RigheStrutturaArchivio(int Arita, int TP_ARC, const TINF_CAMPI& campi, int NUMARCH) {
  // The clamped count is also the one written in the header, so the declared number and the lines
  // that follow agree whatever Arita holds.
  const int n = std::clamp(Arita, 0, MaxCampiArchivio);
  QStringList righe;
  righe << QStringLiteral("0") << QString::number(n) << QString::number(NUMARCH)
        << QString::number(TP_ARC);
  for (int i = 1; i <= n; ++i)
    righe << RigaTestoPulita(campi[i].NomeCampo) << QString::number(campi[i].InizioCampo)
          << QString::number(campi[i].LunghCampo);
  for (int i = 1; i <= n; ++i)
    righe << QString::number(campi[i].NUMOK) << QString::number(campi[i].ARRNM);
  for (int i = 1; i <= n; ++i)
    righe << RigaTestoPulita(campi[i].LHELP) << RigaTestoPulita(campi[i].LFORM)
          << RigaTestoPulita(campi[i].NFINF) << RigaTestoPulita(campi[i].NFTAB)
          << QString::number(campi[i].MODIF);
  for (int i = 1; i <= n; ++i) righe << RigaFlag(campi[i].CampoAttivoOk_0Ana1Ric_Def[0]);
  for (int i = 1; i <= n; ++i) righe << RigaFlag(campi[i].EsisteTabOk);
  for (int i = 1; i <= n; ++i)
    righe << QString::number(campi[i].TpInfo) << QString::number(campi[i].Colore)
          << QString::number(campi[i].NumPgVis);
  // Kept last, after all the other sections, because LOAD_A1K looks for these flags there.
  for (int i = 1; i <= n; ++i) righe << RigaFlag(campi[i].CampoAttivoOk_0Ana1Ric_Def[1]);
  return righe;
}

QString PercorsoAttivazione(const QString& nome) {
  return PercorsoFileSysAzienda(nome, QStringLiteral("_c.Dat"));
}

QString PercorsoStrutturaArchivio(const QString& nome) {
  return PercorsoStruttura(nome);
}

// The result speaks only of the new structure file, not of the backup made before it.
bool SAVE_A1K(const QString& nome, int Arita, int TP_ARC, const TINF_CAMPI& campi, int NUMARCH) {
  const QString percorso = PercorsoStruttura(nome);
  if (QFileInfo::exists(platform::TrovaPercorso(percorso))) {
    // Picks one of three backup names, ".Sk0" to ".Sk2", at random. A save can thus replace any of
    // the earlier backups, not necessarily the oldest.
    const int cifra = static_cast<int>(QRandomGenerator::global()->bounded(3));
    const QString copia =
        PercorsoCompleto(DirArchivi, nome + QStringLiteral(".Sk") + QString::number(cifra));
    // The backup is a copy, so that a structure file that cannot be rewritten is still
    // there under its own name.
    QFile::remove(platform::TrovaPercorso(copia));
    // QFile::copy refuses to overwrite an existing file, which is why the earlier backup of the
    // same name is removed first.
    QFile::copy(platform::TrovaPercorso(percorso), copia);
  }
  return ScriviFileDescrizione(percorso, RigheStrutturaArchivio(Arita, TP_ARC, campi, NUMARCH),
                               QStringLiteral("SAVE_A1K"));
}

// Sets the current flags from the defaults first and only then looks for the workstation's file,
// so every early return leaves a usable set of flags equal to the defaults.
void LoadCorrispLoc(const QString& nome, int numero, TINF_CAMPI& campi) {
  const int n = std::clamp(numero, 0, MaxCampiArchivio);
  for (int i = 1; i <= n; ++i)
    campi[i].CampoAttivoOk_0Ana1Ric_Att = campi[i].CampoAttivoOk_0Ana1Ric_Def;
  if (!AttivazionePerPostazione()) return;
  const QString percorso = PercorsoAttivazione(nome);
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  if (!ControllaIOLettura(QStringLiteral("LoadNomeCampiDef->") + nome + QStringLiteral("  >>> ") +
                          percorso) ||
      !letto)
    return;
  LettoreRighe r(righe);
  // Two lines per field, index 0 and then index 1, as SaveCorrispLoc writes them. The file holds
  // no field names, so after a change in the order of the fields the flags would land on different
  // ones.
  for (int i = 1; i <= n; ++i) {
    campi[i].CampoAttivoOk_0Ana1Ric_Att[0] = r.Flag();
    campi[i].CampoAttivoOk_0Ana1Ric_Att[1] = r.Flag();
  }
  SegnalaDatiErrati(r.errore_, nome + QStringLiteral("_c.Dat"));
}

// True also means that there was nothing to save: a null archive, or flags that aren't kept per
// workstation.
bool SaveCorrispLoc(RecArchivio* archivio) {
  if (archivio == nullptr || !AttivazionePerPostazione()) return true;
  QStringList righe;
  const int n = std::clamp(archivio->Arita, 0, MaxCampiArchivio);
  for (int i = 1; i <= n; ++i)
    righe << RigaFlag(archivio->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[0])
          << RigaFlag(archivio->DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[1]);
  return ScriviFileDescrizione(PercorsoAttivazione(archivio->NOME_ARCH7), righe,
                               QStringLiteral("SaveCorrispLoc"));
}

// Clears every name before filling, so numbers past the end of the chosen catalogue stay empty
// instead of keeping names from an earlier load.
void CaricaNomiCampiPredefiniti(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  for (QString& nome : archivio->NomeCampiDef3) nome.clear();
  const int tipo = TipoCatalogoCampi(archivio);
  if (tipo == 0) {
    for (int n = 1; n <= 95; ++n) archivio->NomeCampiDef3[n] = NomeCampoArticoloPredefinito(n);
    return;
  }
  // Type 1 takes the customers' table up to 76, any other non-zero type the suppliers' up to 56.
  // Stopping there matters: NomeCampoPredefinitoAnagrafica would answer "Libero" for higher
  // numbers.
  const int ultimo = tipo == 1 ? UltimoCliente : UltimoFornitore;
  for (int n = 1; n <= ultimo; ++n)
    NomeCampoPredefinitoAnagrafica(n, tipo, archivio->NomeCampiDef3[n]);
}

// The built-in names come first, so they remain in place when the archive's own file can't be
// read. During a forced close the method stops there, without updating the correspondences.
void LoadNomeCampiDef(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  CaricaNomiCampiPredefiniti(archivio);
  if (ChiusuraForzataOk) return;
  const QString percorso = PercorsoNomiPredefiniti(archivio->NOME_ARCH7);
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  if (ControllaIOLettura(QStringLiteral("LoadNomeCampiDef->") + archivio->NOME_ARCH7 +
                         QStringLiteral(" >>>") + percorso) &&
      letto) {
    // A readable file replaces the names completely, line n - 1 holding name n. With 76 lines,
    // name 76 comes from the last one and name 77 becomes empty; the built-in names don't fill the
    // gaps.
    for (int n = 1; n <= MaxNumeriCampo; ++n)
      archivio->NomeCampiDef3[n] = n - 1 < righe.size() ? righe[n - 1] : QString();
  }
  AggiornaCorrispondenzeCampi(archivio);
}

bool SaveNomeCampiDef(RecArchivio* archivio) {
  // During a forced close nothing is written, yet the result is true, so callers don't take it for
  // a failed save.
  if (archivio == nullptr || ChiusuraForzataOk) return true;
  QStringList righe;
  for (int n = 1; n <= MaxNumeriCampo; ++n) righe << RigaTestoPulita(archivio->NomeCampiDef3[n]);
  return ScriviFileDescrizione(PercorsoNomiPredefiniti(archivio->NOME_ARCH7), righe,
                               QStringLiteral("SaveNomeCampiDef"));
}

// Numbers 1 to 21 come from the common table; the rest are looked up after subtracting 21 and 1.
// For suppliers, 22 gives index 0 and 56 gives index 34, while 57 falls through to "Libero", as do
// zero and negative numbers. Types 1 and 6 are treated as customers, all others as suppliers.
void NomeCampoPredefinitoAnagrafica(int numero, int tipo, QString& nome) {
  const bool clienti = tipo == 1 || tipo == 6;
  if (numero >= 1 && numero <= NumeriComuni)
    nome = QString::fromUtf8(NomiComuni[numero - 1]);
  else if (clienti && numero > NumeriComuni && numero <= UltimoCliente)
    nome = QString::fromUtf8(NomiClienti[numero - NumeriComuni - 1]);
  else if (!clienti && numero > NumeriComuni && numero <= UltimoFornitore)
    nome = QString::fromUtf8(NomiFornitori[numero - NumeriComuni - 1]);
  else
    nome = QStringLiteral("Libero");
}

void NomeCampoPredefinito(const RecArchivio* archivio, int numero, QString& nome) {
  if (archivio == nullptr) {
    nome.clear();
    return;
  }
  // The articles flag is tested first, so TipoArc7 matters only when it is off.
  if (archivio->DAT.TipoArchArticoliOk)
    nome = NomeCampoArticoloPredefinito(numero);
  else
    NomeCampoPredefinitoAnagrafica(numero, archivio->TipoArc7, nome);
}

void EtichettaCampoArticolo(int numero, QString& testo) {
  testo = QString::number(numero) + QStringLiteral(" - ") + NomeCampoArticoloPredefinito(numero);
}

// The match is exact, including case and outer spaces; the trimming serves only to reject blank
// text. An empty result means no match. The two strings must be distinct objects, because the
// result is cleared before the text is read.
void CercaNomeCampoPredefinito(const RecArchivio* archivio, const QString& testo, QString& nome) {
  nome.clear();
  if (archivio == nullptr || testo.trimmed().isEmpty()) return;
  for (int n = 1; n <= MaxNumeriCampo; ++n)
    if (archivio->NomeCampiDef3[n] == testo) {
      nome = archivio->NomeCampiDef3[n];
      return;
    }
}

// Only the first name equal to the old one changes; a duplicate further on keeps its text. An
// unchanged or blank new name does nothing.
void RinominaNomeCampoPredefinito(RecArchivio* archivio, const QString& vecchio,
                                  const QString& nuovo) {
  if (archivio == nullptr || vecchio == nuovo || nuovo.trimmed().isEmpty()) return;
  for (int n = 1; n <= MaxNumeriCampo; ++n) {
    if (archivio->NomeCampiDef3[n] != vecchio) continue;
    // The array must change before the two calls that follow: SaveNomeCampiDef writes its file
    // from it.
    archivio->NomeCampiDef3[n] = nuovo;
    SaveNomeCampiDef(archivio);
    AggiornaCorrispondenzeCampi(archivio);
    return;
  }
}

// Changes the field in memory and passes the rename on to the default names, which are saved at
// once if one matches. The structure file isn't written here; that takes a call to SAVE_A1K.
void RinominaCampo(RecArchivio* archivio, int posizione, const QString& nuovoNome) {
  if (archivio == nullptr || posizione < 1 || posizione > MaxCampiArchivio) return;
  // Has to be a copy taken before the assignment below, since the default name is searched for by
  // the old text.
  const QString vecchio = archivio->DatiCampi[posizione].NomeCampo;
  const QString nuovo = nuovoNome.trimmed();
  archivio->DatiCampi[posizione].NomeCampo = nuovo;
  // A new name made only of spaces empties the field's name, but the default name survives because
  // the callee ignores blank names.
  if (nuovo != vecchio) RinominaNomeCampoPredefinito(archivio, vecchio, nuovo);
}

bool ControllaTabellaCampo(TINF_CAMPI& campi, int posizione) {
  if (posizione < 0 || posizione > MaxCampiArchivio) return false;
  INF_CAMPI& c = campi[posizione];
  // The disk decides, replacing the flag loaded from the structure file. A blank table name counts
  // as no table, and so does a directory that happens to bear the name.
  c.EsisteTabOk =
      !c.NFTAB.trimmed().isEmpty() && QFileInfo(platform::TrovaPercorso(PercorsoCompleto(
                                                    DirArchivi, c.NFTAB + QStringLiteral(".tab"))))
                                          .isFile();
  return c.EsisteTabOk;
}

void ControllaTabelleCampi(TINF_CAMPI& campi) {
  for (int i = 1; i <= MaxCampiArchivio; ++i) ControllaTabellaCampo(campi, i);
}

// Fills only names that are empty, so those read from the structure file are kept. It walks the
// whole array, not just the fields within the archive's count.
void QualificaNomiFileCampi(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  for (INF_CAMPI& c : archivio->DatiCampi) {
    if (c.NFTAB.isEmpty())
      c.NFTAB = PrefissoTabellaCampo(archivio->TipoArc7, c.NomeCampo, QString(), true);
    if (c.NFINF.isEmpty())
      c.NFINF = PrefissoTabellaCampo(archivio->TipoArc7, c.NomeCampo, QString(), false);
  }
}

// Needs two passes: a length over 100 may be shortened only once some start has proved the layout
// to be old, and that start can belong to the last field. Start 15011 with length 230 becomes 11
// and 30. In a structure with no start of 15000 or more nothing changes, so a length of 230 stays
// 230.
void ConvertiStrutturaVecchia(int numero, TINF_CAMPI& campi) {
  const int n = std::clamp(numero, 0, MaxCampiArchivio);
  bool vecchia = false;
  for (int i = 1; i <= n; ++i) {
    if (campi[i].InizioCampo >= ScostamentoStrutturaVecchia) {
      campi[i].InizioCampo -= ScostamentoStrutturaVecchia;
      vecchia = true;
    }
  }
  if (!vecchia) return;
  for (int i = 1; i <= n; ++i)
    if (campi[i].LunghCampo > 100) campi[i].LunghCampo %= 100;
}

void ApplicaAccessoCostiArticoli(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (ControlloCostiArticoli > 0 && archivio->DAT.TipoArchArticoliOk) {
    if (AccessoCostiAcquisto()) {
      // Zero makes later calls skip this check, whereas the 2 set on refusal is still above zero,
      // so access is asked again next time.
      ControlloCostiArticoli = 0;
    } else {
      ControlloCostiArticoli = 2;
      for (int numero : NumeriCostiArticoli) {
        const int pos = archivio->DAT.CorrCampiDef3[numero];
        // A catalogue number without a valid position in this archive is skipped, as not every
        // archive need have all the cost fields.
        if (pos < 1 || pos > MaxCampiArchivio) continue;
        // Both sets of flags are cleared because LoadCorrispLoc copies the defaults over the
        // current ones; clearing only the latter would bring the cost fields back.
        archivio->DatiCampi[pos].CampoAttivoOk_0Ana1Ric_Def = {false, false};
        archivio->DatiCampi[pos].CampoAttivoOk_0Ana1Ric_Att = {false, false};
      }
      // Runs after the loop so that it finds all the cost fields already switched off.
      CalcolaCampiAttiviTutti(archivio);
    }
  }
  // Independent of the cost check above. The global takes ARRNM from the field mapped to catalogue
  // number 4, or 0 when there is none; for other archive types it keeps its previous value.
  if (archivio->TipoArc7 == AArticoli78) {
    const int pos = archivio->DAT.CorrCampiDef3[4];
    FormatoUnitaMisura = pos >= 1 && pos <= MaxCampiArchivio ? archivio->DatiCampi[pos].ARRNM : 0;
  }
}

}  // namespace qo
