/*
 * Loads one customer's price entries from a chain of fixed-size records into a shared vector,
 * changes them from sales rows, writes them back and answers price and discount queries from them.
 * Loading follows the first-record number in the KEY file into the DTT file; saving rewrites that
 * chain and touches the KEY file only if its head moved. As the vector is shared, a load replaces
 * whatever list was there, and a save must name the customer whose entries it holds. Updating from
 * a document wraps load, change and save in a lock named after the customer and empties the vector
 * at the end.
 */
#include "warehouse/pricelists/personal_price_lists.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace qo {

std::vector<VoceListinoPersonale> ListinoPersonale;
QString UltimoPrezzoPersonale;

namespace {

constexpr int PosProprietario = 4;
constexpr int PosStato = 8;
constexpr int PosCorpo = 9;
constexpr int PosLunghezza = 33;
constexpr int PosCodice = 34;
constexpr int LunghezzaCodice = 45;
// The code field ends here (34 + 45 = 79); this is also the shortest record that
// DecodificaVoceListino accepts.
constexpr int PosRiservato = 79;

QString NomeKey() {
  return QStringLiteral("Archivio Key Listino Personalizzato");
}

QString NomeDettagli() {
  return QStringLiteral("Archivio Dettagli Listino Personalizzato");
}

using byte_record::Leggi;
using byte_record::Scrivi;

// Limits a discount to what its one-byte field can hold: -5 becomes 0 and 300 becomes 255, where a
// plain cast would turn 300 into 44.
std::uint8_t ScontoByte(std::int64_t x) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(x, 0, 255));
}

// The body (bytes 9..78), owner, status and zero reserved bytes of an entry over a record,
// keeping its next field.
void ScriviVoce(QByteArray& r, const VoceListinoPersonale& v, std::int32_t proprietario,
                char stato) {
  const QByteArray nuovo = CodificaVoceListino(v, proprietario);
  // The copy starts at byte 4 and takes the remaining 100 bytes. Starting at 0 would put the end
  // mark over the link and cut the chain at this record.
  std::memcpy(r.data() + PosProprietario, nuovo.constData() + PosProprietario,
              DimRecListinoPersonale - PosProprietario);
  // Set after the copy, because the encoded entry brings its own status "N".
  r[PosStato] = stato;
}

// A free record is the header image with a link to the next free one, so it carries the end mark
// as owner and status "V", the pair that the Libero rule of a save looks for.
QByteArray RecordLibero(std::int32_t successivo) {
  QByteArray r = TestataListino();
  ImpostaCollegamento(r, successivo);
  return r;
}

// Packs the date into one number, so that AggiornaVoceDaRiga can tell the older of two dates with
// a single comparison.
int ChiaveData(const VoceListinoPersonale& v) {
  return CodificaData31(v.Giorno, v.Mese, v.Anno);
}

// The first match in list order wins. Only the code sought is upper-cased, so the stored codes
// must already be in upper case. The pointer returned refers into the vector and must not be kept
// across a change to it.
const VoceListinoPersonale* VoceDelCodice(const std::vector<VoceListinoPersonale>& listino,
                                          const QString& codice) {
  const QString cercato = Maiuscolo(codice);
  for (const VoceListinoPersonale& v : listino)
    if (!CodiciArticoloDiversi(v.CodArt, cercato)) return &v;
  return nullptr;
}

const VoceListinoPersonale* VoceDelCodice(const QString& codice) {
  return VoceDelCodice(ListinoPersonale, codice);
}

}  // namespace

// The number of the current customer archive is part of the name, so each archive has its own pair
// of files; 0 is used when no archive is open.
QString NomeFileListino(const QString& estensione) {
  const int numero = ArchivioClienti != nullptr ? ArchivioClienti->NUMARCH : 0;
  return PercorsoCompleto(DirArchivi, QStringLiteral("ARTCL_") + QString::number(numero) +
                                          QLatin1Char('.') + estensione);
}

// Codes below 1 are read as customer 1. Loading, saving and writing the key apply the same limit,
// and they must stay in step or a list would be written under one number and looked up under
// another.
std::int32_t LeggiChiaveListino(std::int32_t cliente, bool avvisa) {
  const QString percorso = NomeFileListino(QStringLiteral("KEY"));
  return LeggiRecordChiave(percorso, std::max(cliente, 1), avvisa,
                           QStringLiteral("LOAD_KEY_ELEMENTI >>> ") + percorso);
}

bool ScriviChiaveListino(std::int32_t cliente, std::int32_t primoRecord) {
  // The end mark also stands for "no owner" in the records, so a customer code may not reach it.
  if (cliente >= FineCatenaRecord) return false;
  return ScriviRecordChiave(NomeFileListino(QStringLiteral("KEY")), std::max(cliente, 1),
                            primoRecord, SlotListiniPersonali, NomeKey());
}

// Decided by the KEY file alone: a first record below the end mark counts as a list, and the
// entries themselves are not read.
bool EsisteListinoPersonale(std::int32_t cliente) {
  return LeggiChiaveListino(cliente, false) < FineCatenaRecord;
}

void CancellaArchivioListini() {
  CancellaFileSeEsiste(NomeFileListino(QStringLiteral("KEY")));
  CancellaFileSeEsiste(NomeFileListino(QStringLiteral("DTT")));
}

// --- The stored record.

QByteArray CodificaVoceListino(const VoceListinoPersonale& v, std::int32_t cliente) {
  // Starting from zeros leaves the reserved bytes and the unused tail of the code field at zero.
  QByteArray r(DimRecListinoPersonale, '\0');
  Scrivi<std::int32_t>(r, 0, FineCatenaRecord);
  Scrivi<std::int32_t>(r, PosProprietario, cliente);
  r[PosStato] = 'N';
  Scrivi<double>(r, PosCorpo, v.Prezzo);
  Scrivi<std::uint16_t>(r, 17, v.Giorno);
  Scrivi<std::uint16_t>(r, 19, v.Mese);
  Scrivi<std::uint16_t>(r, 21, v.Anno);
  Scrivi<double>(r, 23, v.Sconto1);
  r[31] = static_cast<char>(v.Sconto2);
  r[32] = static_cast<char>(v.Sconto3);
  // Cut after the conversion, so that the limit of 45 counts stored bytes.
  const QByteArray codice = platform::AWindows1252(v.CodArt).left(LunghezzaCodice);
  r[PosLunghezza] = static_cast<char>(codice.size());
  std::memcpy(r.data() + PosCodice, codice.constData(), static_cast<size_t>(codice.size()));
  return r;
}

VoceListinoPersonale DecodificaVoceListino(const QByteArray& r) {
  VoceListinoPersonale v;
  // A short record gives a default entry with an empty code, which EliminaVociSenzaCodice drops at
  // the next save.
  if (r.size() < PosRiservato) return v;
  v.Prezzo = Leggi<double>(r, PosCorpo);
  v.Giorno = Leggi<std::uint16_t>(r, 17);
  v.Mese = Leggi<std::uint16_t>(r, 19);
  v.Anno = Leggi<std::uint16_t>(r, 21);
  v.Sconto1 = Leggi<double>(r, 23);
  v.Sconto2 = static_cast<std::uint8_t>(r[31]);
  v.Sconto3 = static_cast<std::uint8_t>(r[32]);
  // The length is read as unsigned and limited to 45, so a damaged value such as 200 cannot carry
  // the read beyond byte 78, which the size check above covers.
  const int n = std::min<int>(static_cast<unsigned char>(r[PosLunghezza]), LunghezzaCodice);
  v.CodArt = platform::DaWindows1252(r.constData() + PosCodice, n);
  return v;
}

QByteArray TestataListino() {
  VoceListinoPersonale v;
  IniziaVoceListino(v);
  QByteArray r = CodificaVoceListino(v, FineCatenaRecord);
  r[PosStato] = 'V';
  return r;
}

// --- The list.

void SvuotaListinoPersonale() {
  ListinoPersonale.clear();
}

// Resets every field and dates the entry with the current working date.
void IniziaVoceListino(VoceListinoPersonale& v) {
  v = VoceListinoPersonale();
  v.Giorno = static_cast<std::uint16_t>(GiornoLavoro);
  v.Mese = static_cast<std::uint16_t>(MeseLavoro);
  v.Anno = static_cast<std::uint16_t>(AnnoLavoro);
}

// The new entry has no code yet; unless one is filled in, the next save removes it.
void AggiungiVoceListino() {
  VoceListinoPersonale v;
  IniziaVoceListino(v);
  ListinoPersonale.push_back(v);
}

void EliminaVociSenzaCodice() {
  std::erase_if(ListinoPersonale, [](const VoceListinoPersonale& v) { return v.CodArt.isEmpty(); });
}

// True when the codes name different articles. With TogliLottoListiniOk set, both are compared as
// CodiceSenzaSuffisso leaves them, so codes that differ only in that suffix share one entry.
// Lookups and updates both rely on this test.
bool CodiciArticoloDiversi(const QString& a, const QString& b) {
  if (!TogliLottoListiniOk) return a != b;
  QString x, y;
  CodiceSenzaSuffisso(a, x);
  CodiceSenzaSuffisso(b, y);
  return x != y;
}

// A customer without a chain, or a DTT file that cannot be opened, gives an empty list and still
// returns true; false comes only from the walk along the chain.
bool CaricaListinoPersonale(std::int32_t cliente, bool avvisa) {
  SvuotaListinoPersonale();
  cliente = std::max(cliente, 1);
  const std::int32_t inizio = LeggiChiaveListino(cliente, avvisa);
  if (inizio >= FineCatenaRecord) return true;
  FileCatene file(DimRecListinoPersonale);
  if (!file.ApriLettura(NomeFileListino(QStringLiteral("DTT")))) return true;
  // Every record of the chain is read: no cut, so a save never frees entries not loaded.
  const bool integra = PercorriCatena(file, inizio, [&](std::int64_t, const QByteArray& r) {
    // A record of another owner is left out, but the walk goes on to the end of the chain.
    if (Leggi<std::int32_t>(r, PosProprietario) == cliente)
      ListinoPersonale.push_back(DecodificaVoceListino(r));
    return true;
  });
  file.Chiudi();
  platform::LeggiRisultatoIO();
  return integra;
}

bool SalvaListinoPersonale(std::int32_t cliente) {
  cliente = std::max(cliente, 1);
  EliminaVociSenzaCodice();
  const std::int32_t vecchioPrimo = LeggiChiaveListino(cliente, true);
  // When the lock is refused the save stops here, with no record written.
  if (BloccaFileMultiUt(SlotListiniPersonali, false) != 0) return false;
  const QString percorso = NomeFileListino(QStringLiteral("DTT"));
  FileCatene file(DimRecListinoPersonale);
  if (!file.ApriScrittura(percorso, TestataListino(), NomeDettagli())) {
    SbloccaFileMultiUt(SlotListiniPersonali, false, false);
    return false;
  }
  RegoleRiscritturaCatena regole;
  // A chain that runs into another customer's records (a damaged file) never overwrites them.
  regole.Proprio = [cliente](const QByteArray& r) {
    return Leggi<std::int32_t>(r, PosProprietario) == cliente;
  };
  // Both marks are required: a record with only the owner or only the status of a free one is not
  // reused.
  regole.Libero = [](const QByteArray& r) {
    return Leggi<std::int32_t>(r, PosProprietario) == FineCatenaRecord && r[PosStato] == 'V';
  };
  // A record already in the chain is changed in place and keeps its link, while a new one is
  // encoded whole.
  regole.Aggiorna = [cliente](QByteArray& r, std::size_t i) {
    ScriviVoce(r, ListinoPersonale[i], cliente, 'N');
  };
  regole.Nuovo = [cliente](std::size_t i) {
    return CodificaVoceListino(ListinoPersonale[i], cliente);
  };
  regole.Liberato = [](std::int32_t seguente) { return RecordLibero(seguente); };
  const EsitoRiscritturaCatena esito =
      RiscriviCatena(file, vecchioPrimo, ListinoPersonale.size(), regole);
  const bool scritto = esito.Scritto;
  const bool chiuso = file.Chiudi();
  const int risultato = platform::LeggiRisultatoIO();
  // Released before the error is shown, so the slot is not held while the message is on screen.
  SbloccaFileMultiUt(SlotListiniPersonali, true, false);
  // A failed close counts as a failed save too, even if the rewrite itself reported success.
  if (!scritto || !chiuso) {
    MostraErrore(QStringLiteral("Listino Personalizzato non salvato (") + percorso +
                 QStringLiteral("): ") +
                 platform::TestoCodiceIO(risultato ? risultato : platform::IO_ERRORE_SCRITTURA));
    return false;
  }
  // The key is written only after the records, and only if the chain starts at a different record;
  // otherwise the stored key still holds and the save has succeeded.
  return !esito.NuovaTesta || ScriviChiaveListino(cliente, esito.Primo);
}

// Rows with a blank code, a zero price or a zero computed amount leave the list as it is. The
// amount is computed into the row itself, so callers pass a copy. The flag is raised on a real
// change and never cleared here, so one flag can serve all the rows of a document.
void AggiornaVoceDaRiga(ARTC& riga, int giorno, int mese, int anno, bool& cambiato) {
  const Rec_DettFatt2v& r = riga.REC;
  if (r.CodArt.trimmed().isEmpty() || !DiversoDaZero(r.PRZ)) return;
  CalcolaImportoRiga(riga);
  if (!DiversoDaZero(riga.Importo3)) return;
  const QString codice = Maiuscolo(r.CodArt);
  VoceListinoPersonale* voce = nullptr;
  for (VoceListinoPersonale& v : ListinoPersonale)
    if (!CodiciArticoloDiversi(v.CodArt, codice)) {
      voce = &v;
      break;
    }
  VoceListinoPersonale nuova;
  nuova.Prezzo = r.PRZ;
  nuova.Sconto1 = r.SC1;
  nuova.Sconto2 = ScontoByte(r.SC2);
  nuova.Sconto3 = ScontoByte(r.SC_3);
  nuova.Giorno = static_cast<std::uint16_t>(giorno);
  nuova.Mese = static_cast<std::uint16_t>(mese);
  nuova.Anno = static_cast<std::uint16_t>(anno);
  if (voce == nullptr) {
    // Converted to Windows-1252 and back with the same cut as on file, so the code in memory
    // equals the one a later load will give.
    nuova.CodArt = platform::DaWindows1252(platform::AWindows1252(codice).left(LunghezzaCodice));
    ListinoPersonale.push_back(nuova);
    cambiato = true;
    return;
  }
  // An entry newer than the document stays. With an entry of 10 March, a document of 5 March
  // changes nothing, while one of 10 March replaces it; so for equal dates the last row applied
  // wins.
  if (ChiaveData(*voce) > CodificaData31(giorno, mese, anno)) return;
  if (voce->Prezzo != nuova.Prezzo || voce->Sconto1 != nuova.Sconto1 ||
      voce->Sconto2 != nuova.Sconto2 || voce->Sconto3 != nuova.Sconto3 ||
      ChiaveData(*voce) != ChiaveData(nuova))
    cambiato = true;
  // The stored code is kept, as the row's code may differ from it in the suffix that the
  // comparison ignores.
  nuova.CodArt = voce->CodArt;
  *voce = nuova;
}

void AggiornaListiniPersonalizzati(const Documento& doc, std::int32_t cliente, int giorno, int mese,
                                   int anno, int modo) {
  if (modo < 0) modo = AggiornaListiniPers;
  // Other modes return before the lock and the load, so the list in memory is left alone.
  if (modo != 1 && modo != 2) return;
  const QString nomeBlocco =
      NomeFileElemento(QStringLiteral("LisPer"),
                       ArchivioClienti != nullptr ? ArchivioClienti->TipoArc7 : AClienti7, cliente);
  if (BloccaArchivio(nomeBlocco, QStringLiteral("Listini Personalizzati"))) {
    CaricaListinoPersonale(cliente, false);
    // Mode 1 only maintains lists that already have entries; mode 2 also starts one for a customer
    // with none.
    if (modo == 2 || !ListinoPersonale.empty()) {
      bool cambiato = false;
      // The entry of a row is updated on a copy: the document given stays as it is.
      for (const ARTC& riga : doc.Righe) {
        ARTC copia = riga;
        AggiornaVoceDaRiga(copia, giorno, mese, anno, cambiato);
      }
      if (cambiato) SalvaListinoPersonale(cliente);
    }
    SbloccaArchivio(nomeBlocco);
  }
  // Runs even when the lock was refused, so a caller cannot count on a list it had loaded before.
  SvuotaListinoPersonale();
}

// --- Display and proposals.

QString TestoUltimoPrezzoPersonale(int tipoDoc, const QString& codice) {
  // Cleared before the lookup, so that a code without an entry does not leave the previous
  // article's price behind.
  UltimoPrezzoPersonale.clear();
  const VoceListinoPersonale* v = VoceDelCodice(codice);
  if (v == nullptr) return {};
  // Rounding works on a local copy, which keeps the price in the list as stored.
  double prezzo = v->Prezzo;
  ArrotondaFormatta(prezzo, FormatoPrezzo(tipoDoc), false, UltimoPrezzoPersonale);
  QString testo =
      UltimoPrezzoPersonale + QLatin1Char(' ') + FormattaData(v->Giorno, v->Mese, v->Anno);
  if (v->Sconto1 + v->Sconto2 + v->Sconto3 != 0.0)
    testo +=
        QStringLiteral(" (") + TestoSconti(v->Sconto1, v->Sconto2, v->Sconto3) + QLatin1Char(')');
  return testo;
}

// The default is returned just as given when the code has no entry. Unlike
// TestoUltimoPrezzoPersonale, this leaves UltimoPrezzoPersonale alone.
QString PrezzoPersonale(const std::vector<VoceListinoPersonale>& listino, int tipoDoc,
                        const QString& codice, const QString& predefinito) {
  const VoceListinoPersonale* v = VoceDelCodice(listino, codice);
  if (v == nullptr) return predefinito;
  double prezzo = v->Prezzo;
  QString testo;
  ArrotondaFormatta(prezzo, FormatoPrezzo(tipoDoc), false, testo);
  return testo;
}

QString ScontoPersonale(const std::vector<VoceListinoPersonale>& listino, const QString& codice,
                        const QString& predefinito) {
  const VoceListinoPersonale* v = VoceDelCodice(listino, codice);
  // The default serves only for a missing entry: one whose discounts are all zero still gives its
  // own text.
  if (v == nullptr) return predefinito;
  return TestoSconti(v->Sconto1, v->Sconto2, v->Sconto3);
}

QString PrezzoPersonale(int tipoDoc, const QString& codice, const QString& predefinito) {
  return PrezzoPersonale(ListinoPersonale, tipoDoc, codice, predefinito);
}

QString ScontoPersonale(const QString& codice, const QString& predefinito) {
  return ScontoPersonale(ListinoPersonale, codice, predefinito);
}

void AzzeraStatoListiniPersonali() {
  ListinoPersonale.clear();
  // Clearing keeps the vector's capacity; this asks for that memory to be released as well.
  ListinoPersonale.shrink_to_fit();
  UltimoPrezzoPersonale.clear();
}

}  // namespace qo
