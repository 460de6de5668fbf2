#include "exchange/fieldexport/field_export_engine.h"

#include "exchange/date_codes.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/values/value_checks.h"

#include <QDate>
#include <QFileInfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>

namespace qo {

namespace {

const QString fsCrLf = QStringLiteral("\r\n");
// The output is handed to its file in pieces of about this many bytes (small enough to stay
// in the processor's cache between being written and being copied to the file).
constexpr qsizetype PezzoUscitaCampi = qsizetype(1) << 18;

// Titles of row 0 by column, per kind of table and variant.
QStringList fsTitoliTabella(VarianteCampi v, bool costanti) {
  const bool web = v == VarianteCampi::WebShop;
  QString nome, prefisso, suffisso;
  if (costanti) {
    nome = web ? QStringLiteral("Nome Costante") : QStringLiteral("Nome Campo");
    prefisso = web ? QStringLiteral("Valore Costante") : QStringLiteral("Costante 1");
    suffisso = web ? QStringLiteral("Suffisso") : QStringLiteral("Costante 2");
  } else {
    nome = QStringLiteral("Campo");
    prefisso = QStringLiteral("Prefisso");
    suffisso = QStringLiteral("Suffisso");
  }
  return {QStringLiteral("N."),
          nome,
          QStringLiteral("Pos"),
          web ? QStringLiteral("Exp S/N/V") : QStringLiteral("Exp S/N"),
          QStringLiteral("Lungh"),
          prefisso,
          suffisso,
          web ? QStringLiteral("Tp Dato") : QStringLiteral("Tp1"),
          web ? QStringLiteral("Arr/Tr") : QStringLiteral("Tp2"),
          QStringLiteral("Allinea"),
          QStringLiteral("Riempi con")};
}

QStringList fsRigaVuota(int colonne, int n) {
  QStringList r;
  r.reserve(colonne);
  r << QString::number(n);
  for (int c = 1; c < colonne; ++c) r << QString();
  return r;
}

int fsIntero(const QString& testo) {
  bool errore = false;
  return ConvertiInteroFlag(testo.trimmed(), errore);
}

// Appends to a growing output, doubling its room when full, so that the bytes already there
// are moved only a few times however many rows follow.
void fsAccoda(QByteArray& uscita, const QByteArray& byte) {
  const qsizetype serve = uscita.size() + byte.size();
  if (serve > uscita.capacity()) uscita.reserve(std::max<qsizetype>(serve, 2 * uscita.capacity()));
  uscita.append(byte.constData(), byte.size());
}

// Empty or blanks only: what trimmed() would leave empty, without making a new text.
bool fsSoloSpazi(const QString& testo) {
  for (QChar c : testo)
    if (!c.isSpace()) return false;
  return true;
}

// Removes the blanks and the points of a number, and with mode 2 turns its commas into points.
QString fsNormalizzaNumero(const QString& testo, int modo) {
  bool cambia = false;
  for (QChar c : testo)
    if (c == QLatin1Char(' ') || c == QLatin1Char('.') || (modo == 2 && c == QLatin1Char(',')))
      cambia = true;
  if (!cambia) return testo;
  QString t;
  t.reserve(testo.size());
  for (QChar c : testo) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('.')) continue;
    if (modo == 2 && c == QLatin1Char(',')) c = QLatin1Char('.');
    t += c;
  }
  return t;
}

// Line breaks inside a position's text would break the row apart; outside a qualifier they
// become blanks.
QString fsSenzaARcapo(const QString& testo) {
  if (!testo.contains(QLatin1Char('\n')) && !testo.contains(QLatin1Char('\r'))) return testo;
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t;
}

// --- The byte path: each helper does to Windows-1252 bytes what its namesake above (or the
// QString routine named) does to the text they decode to, one character a byte.

// Whether a byte's character is a blank to QString::trimmed() (QChar::isSpace).
bool fsSpazioByte(char byte) {
  static const std::array<bool, 256> spazi = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[b] = QChar(platform::CarattereWindows1252(static_cast<unsigned char>(b))).isSpace();
    return t;
  }();
  return spazi[static_cast<unsigned char>(byte)];
}

bool fsSoloSpaziByte(QByteArrayView byte) {
  for (char c : byte)
    if (!fsSpazioByte(c)) return false;
  return true;
}

// QString::trimmed() in place.
void fsTogliSpaziByte(QByteArray& byte) {
  qsizetype da = 0;
  qsizetype a = byte.size();
  while (da < a && fsSpazioByte(byte[da])) ++da;
  while (a > da && fsSpazioByte(byte[a - 1])) --a;
  if (a < byte.size()) byte.truncate(a);
  if (da > 0) byte.remove(0, da);
}

// fsNormalizzaNumero in place.
void fsNormalizzaNumeroByte(QByteArray& byte, int modo) {
  qsizetype scritti = 0;
  char* c = byte.data();
  for (qsizetype i = 0; i < byte.size(); ++i) {
    if (c[i] == ' ' || c[i] == '.') continue;
    c[scritti++] = modo == 2 && c[i] == ',' ? '.' : c[i];
  }
  byte.truncate(scritti);
}

// fsSenzaARcapo in place.
void fsSenzaARcapoByte(QByteArray& byte) {
  if (!byte.contains('\n') && !byte.contains('\r')) return;
  qsizetype scritti = 0;
  char* c = byte.data();
  for (qsizetype i = 0; i < byte.size(); ++i) {
    if (c[i] == '\r' && i + 1 < byte.size() && c[i + 1] == '\n') ++i;
    c[scritti++] = c[i] == '\r' || c[i] == '\n' ? ' ' : c[i];
  }
  byte.truncate(scritti);
}

// Whether any of the bytes cercati (none of them 0) is among the n bytes.
bool fsContieneUno(const char* byte, qsizetype n, const char* cercati, int quanti) {
#if defined(__SSE2__)
  // Sixteen bytes at a time, the last sixteen overlapping the ones before; a shorter text in
  // two overlapping loads of eight or four, read where they stand (no copy to stall on).
  __m128i c[6];
  for (int k = 0; k < quanti; ++k) c[k] = _mm_set1_epi8(cercati[k]);
  auto trovato = [&](__m128i x) {
    __m128i t = _mm_cmpeq_epi8(x, c[0]);
    for (int k = 1; k < quanti; ++k) t = _mm_or_si128(t, _mm_cmpeq_epi8(x, c[k]));
    return _mm_movemask_epi8(t) != 0;
  };
  auto carica = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  auto carica8 = [](const char* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  auto carica4 = [](const char* p) {
    std::int32_t x;
    std::memcpy(&x, p, 4);
    return _mm_cvtsi32_si128(x);
  };
  if (quanti == 0) return false;
  if (n >= 16) {
    for (qsizetype i = 0; i + 16 <= n; i += 16)
      if (trovato(carica(byte + i))) return true;
    return n % 16 != 0 && trovato(carica(byte + n - 16));
  }
  // The unused lanes of a short load hold 0, which is never looked for.
  if (n >= 8) return trovato(_mm_unpacklo_epi64(carica8(byte), carica8(byte + n - 8)));
  if (n >= 4) return trovato(_mm_unpacklo_epi32(carica4(byte), carica4(byte + n - 4)));
#endif
  for (qsizetype i = 0; i < n; ++i)
    for (int k = 0; k < quanti; ++k)
      if (byte[i] == cercati[k]) return true;
  return false;
}

// A text appended as bytes when each of its characters is one byte (a character Windows-1252
// lacks is the "?" the output would hold anyway); false, with the bytes appended, when a pair
// of surrogates made one byte of two characters and counts by character would differ.
bool fsAccodaUnoAUno(QByteArray& byte, QStringView testo) {
  const qsizetype prima = byte.size();
  platform::AccodaWindows1252(byte, testo);
  return byte.size() - prima == testo.size();
}

// A text's bytes when each of its characters is one byte.
bool fsByteUnoAUno(const QString& testo, QByteArray& byte) {
  byte.resize(0);
  return fsAccodaUnoAUno(byte, testo);
}

}  // namespace

// --- TabellaCampi.

QString TabellaCampi::Cella(int colonna, int riga) const {
  if (riga < 0 || riga >= Righe() || colonna < 0 || colonna >= righe[riga].size()) return {};
  return righe[riga][colonna];
}

void TabellaCampi::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (riga < 0 || colonna < 0) return;
  while (Righe() <= riga) righe.push_back(fsRigaVuota(ColonneTabellaCampi, Righe()));
  QStringList& r = righe[riga];
  while (r.size() <= colonna) r << QString();
  r[colonna] = testo;
}

void TabellaCampi::ImpostaRigheDati(int n) {
  const QStringList titoli = righe.empty() ? QStringList() : righe.front();
  righe.assign(std::max(n, 0) + 1, QStringList());
  righe[0] = titoli;
  while (righe[0].size() < ColonneTabellaCampi) righe[0] << QString();
  for (int r = 1; r < Righe(); ++r) righe[r] = fsRigaVuota(ColonneTabellaCampi, r);
}

void TabellaCampi::RinumeraRighe() {
  for (int r = 1; r < Righe(); ++r) {
    while (righe[r].size() < ColonneTabellaCampi) righe[r] << QString();
    righe[r][CampiColNumero] = QString::number(r);
  }
}

int TabellaCampi::UltimaRigaConNome() const {
  for (int r = Righe() - 1; r >= 1; --r)
    if (!Cella(CampiColNome, r).trimmed().isEmpty()) return r;
  return 0;
}

QStringList RigaRiepilogoCampi::Celle(int n) const {
  return {QString::number(n),
          posizione,
          nomeSpecifica,
          nomeSorgente,
          tabella > 0 ? QString::number(tabella) : QString(),
          riga > 0 ? QString::number(riga) : QString(),
          esporta,
          lunghezza,
          prefisso,
          suffisso,
          tipo,
          codice,
          allinea,
          riempi};
}

// --- Shared helpers.

void ImpostazioniDaEsportaRighe(ImpostazioniCampi& imp) {
  LeggiUltimeImpostazioniFileTesto(imp);
  imp.delimitatoreSpec = imp.delimitatore;
  imp.qualificatoreSpec = imp.qualificatore;
}

QString TestoDelimitatoreCampi(int delimitatore) {
  QString testo;
  CarattereSeparatore(delimitatore, testo);
  return testo;
}

QString TestoQualificatoreCampi(int qualificatore) {
  if (qualificatore == 1) return QStringLiteral("'");
  if (qualificatore == 2) return QStringLiteral("\"");
  return {};
}

QString TrasformaDataEsportazione(const QString& testo, int codice, const QString& separatore,
                                  bool& errore) {
  if (codice < 1 || codice > 9) return testo;
  // An empty position holds no date to lay out: it stays empty rather than an error.
  if (testo.trimmed().isEmpty()) return testo;
  int g = 0, m = 0, a = 0;
  // The tolerant reader also accepts texts that give no real day (day or month 0).
  if (!LeggiData(testo, g, m, a) || !QDate(a, m, g).isValid()) {
    errore = true;
    return QStringLiteral("**Errore**");
  }
  if (codice == 1) return testo;
  return DataConCodice(g, m, a, codice, separatore);
}

QString LettoreRigheCampi::Testo() {
  if (indice_ >= righe_.size()) {
    ++indice_;
    return {};
  }
  return righe_[indice_++];
}

int LettoreRigheCampi::Intero() {
  return ConvertiInteroFlag(Testo().trimmed(), errore_);
}

bool LettoreRigheCampi::Flag() {
  return Testo().trimmed() == QLatin1String("1");
}

void AggiungiTestoCampi(QStringList& righe, const QString& testo) {
  righe << PulisciControlli(testo).trimmed();
}

void AggiungiInteroCampi(QStringList& righe, int valore) {
  righe << RigaIntero(valore);
}

void AggiungiFlagCampi(QStringList& righe, bool valore) {
  righe << RigaFlag(valore);
}

void AggiungiImpostazioniComuniCampi(QStringList& righe, const ImpostazioniCampi& imp) {
  AggiungiTestoCampi(righe, imp.nomeFile);
  AggiungiTestoCampi(righe, imp.cartella);
  AggiungiInteroCampi(righe, imp.tipoRiga);
  AggiungiInteroCampi(righe, imp.qualificatore);
  AggiungiInteroCampi(righe, imp.delimitatore);
  AggiungiInteroCampi(righe, imp.numerici);
  AggiungiInteroCampi(righe, imp.categorie);
  AggiungiFlagCampi(righe, imp.stessoNome);
  AggiungiFlagCampi(righe, imp.nomiCampi);
  AggiungiInteroCampi(righe, imp.qualificatoreSpec);
  AggiungiInteroCampi(righe, imp.delimitatoreSpec);
}

void LeggiImpostazioniComuniCampi(LettoreRigheCampi& righe, ImpostazioniCampi& imp) {
  imp.nomeFile = righe.Testo();
  imp.cartella = righe.Testo();
  imp.tipoRiga = righe.Intero();
  imp.qualificatore = righe.Intero();
  imp.delimitatore = righe.Intero();
  imp.numerici = righe.Intero();
  imp.categorie = righe.Intero();
  imp.stessoNome = righe.Flag();
  imp.nomiCampi = righe.Flag();
  imp.qualificatoreSpec = righe.Intero();
  imp.delimitatoreSpec = righe.Intero();
}

// --- EsportazioneCampi.

EsportazioneCampi::EsportazioneCampi(VarianteCampi v) : variante(v) {
  if (v == VarianteCampi::WebShop) {
    gruppiTag = {{QStringLiteral("CE"), TabellaCampiArchivio}};
    ordineBlocchi = {TabellaCampiArchivio, TabellaCostanti, 0};
    etichettaErrori = QStringLiteral("Nell'esportazione");
  } else {
    gruppiTag = {{QStringLiteral("CE"), TabellaCampiArchivio},
                 {QStringLiteral("TS"), TabellaTestata},
                 {QStringLiteral("TD"), TabellaDatiAggiuntivi},
                 {QStringLiteral("TT"), TabellaTotali}};
    ordineBlocchi = {TabellaTestata,       TabellaDatiAggiuntivi, TabellaTotali,
                     TabellaCampiArchivio, TabellaCostanti,       0};
    etichettaErrori = QStringLiteral("Nel Riepilogo");
  }
  specifiche.assign(30, QStringList());
  for (int r = 0; r < 30; ++r) specifiche[r] = fsRigaVuota(ColonneSpecifiche, r);
  specifiche[0] = {QStringLiteral("Pos."),
                   v == VarianteCampi::WebShop ? QStringLiteral("Campo da Esportare")
                                               : QStringLiteral("Nome Campo"),
                   v == VarianteCampi::WebShop ? QStringLiteral("Esempio") : QString()};
  riepilogo.assign(1, RigaRiepilogoCampi());
}

TabellaCampi* EsportazioneCampi::Tabella(int numero) {
  for (auto& t : tabelle)
    if (t.numero == numero) return &t;
  return nullptr;
}

const TabellaCampi* EsportazioneCampi::Tabella(int numero) const {
  for (const auto& t : tabelle)
    if (t.numero == numero) return &t;
  return nullptr;
}

void EsportazioneCampi::PreparaTabelle(int righeCampiArchivio, const QString& titoloCampiArchivio) {
  tabelle.clear();
  auto aggiungi = [this](int numero, const QString& titolo, const QString& tag, int righe) {
    TabellaCampi t;
    t.numero = numero;
    t.titolo = titolo;
    t.gruppoTag = tag;
    t.righe.push_back(fsTitoliTabella(variante, numero == TabellaCostanti));
    t.ImpostaRigheDati(righe);
    tabelle.push_back(std::move(t));
  };
  if (variante == VarianteCampi::Riepiloghi) {
    aggiungi(TabellaTestata, QStringLiteral("Testata"), QStringLiteral("TS"), 50);
    aggiungi(TabellaDatiAggiuntivi, QStringLiteral("Dati Aggiuntivi"), QStringLiteral("TD"), 33);
    aggiungi(TabellaTotali, QStringLiteral("Totali"), QStringLiteral("TT"), 50);
  }
  aggiungi(TabellaCampiArchivio, titoloCampiArchivio, QStringLiteral("CE"), righeCampiArchivio);
  aggiungi(TabellaCostanti, QStringLiteral("Costanti"), QString(), 150);
  if (ImpostaNomi) ImpostaNomi(*this);
}

bool EsportazioneCampi::MarcatoPerEsportazione(const QString& esporta) const {
  const QString e = esporta.trimmed().toUpper();
  if (e.startsWith(QLatin1Char('S'))) return true;
  return variante == VarianteCampi::WebShop && e.startsWith(QLatin1Char('V'));
}

void EsportazioneCampi::CostruisciRiepilogoCampi() {
  bool errore = false;
  int massimo = 0;
  // Every marked row by its position, in table-number order and from row 1 down.
  std::map<int, std::vector<std::pair<const TabellaCampi*, int>>> perPosizione;
  std::vector<const TabellaCampi*> ordinate;
  for (const auto& t : tabelle) ordinate.push_back(&t);
  std::stable_sort(
      ordinate.begin(), ordinate.end(),
      [](const TabellaCampi* a, const TabellaCampi* b) { return a->numero < b->numero; });
  for (const TabellaCampi* t : ordinate) {
    for (int r = 1; r < t->Righe(); ++r) {
      if (!MarcatoPerEsportazione(t->Cella(CampiColEsporta, r))) continue;
      const int p = ConvertiInteroFlag(t->Cella(CampiColPosizione, r).trimmed(), errore);
      massimo = std::max(massimo, p);
      if (p > 0) perPosizione[p].push_back({t, r});
    }
  }
  if (massimo < 0 || massimo > PosizioneMassimaCampi) {
    if (messaggi)
      MostraErrore(QStringLiteral("Valore max del campo posizione errato; Max = ") +
                   QString::number(massimo));
    massimo = 1;
  }
  riepilogo.assign(massimo + 1, RigaRiepilogoCampi());
  const bool web = variante == VarianteCampi::WebShop;
  for (int p = 1; p <= massimo; ++p) {
    auto it = perPosizione.find(p);
    if (it == perPosizione.end()) {
      if (messaggi)
        MostraErrore(QStringLiteral("Il campo nella posizione ") + QString::number(p) +
                     QStringLiteral(" non è specificato"));
      continue;
    }
    const auto& fonti = it->second;
    if (fonti.size() > 1) {
      if (messaggi)
        MostraErrore(QStringLiteral("La posizione ") + QString::number(p) +
                     QStringLiteral(" è indicata in due campi differenti: Tab. ") +
                     fonti[0].first->titolo + QStringLiteral(" riga ") +
                     QString::number(fonti[0].second) + QStringLiteral("; Tab. ") +
                     fonti[1].first->titolo + QStringLiteral(" riga ") +
                     QString::number(fonti[1].second));
      if (!web || messaggi) continue;
    }
    const TabellaCampi& t = *fonti[0].first;
    const int r = fonti[0].second;
    RigaRiepilogoCampi& s = riepilogo[p];
    s.posizione = t.Cella(CampiColPosizione, r).trimmed();
    if (p < static_cast<int>(specifiche.size()) && specifiche[p].size() > SpecColNome)
      s.nomeSpecifica = specifiche[p][SpecColNome];
    s.nomeSorgente = t.Cella(CampiColNome, r);
    s.tabella = t.numero;
    s.riga = r;
    s.esporta = t.Cella(CampiColEsporta, r).trimmed();
    if (web) s.esporta = s.esporta.toUpper();
    s.lunghezza = t.Cella(CampiColLunghezza, r).trimmed();
    s.prefisso = t.Cella(CampiColPrefisso, r);
    s.suffisso = t.Cella(CampiColSuffisso, r);
    s.tipo = t.Cella(CampiColTipo, r).trimmed();
    s.codice = t.Cella(CampiColCodice, r).trimmed();
    s.allinea = t.Cella(CampiColAllinea, r).trimmed();
    s.riempi = t.Cella(CampiColRiempi, r).trimmed();
  }
  if (messaggi) SegnalaDatiErrati(errore, QStringLiteral("Nella colonna Posizione"));
}

const EsportazioneCampi::PosizioneLetta& EsportazioneCampi::LeggiPosizione(int posizione) {
  if (posizione >= static_cast<int>(posizioniLette_.size()))
    posizioniLette_.resize(riepilogo.size());
  const RigaRiepilogoCampi& s = riepilogo[posizione];
  PosizioneLetta& l = posizioniLette_[posizione];
  // Kept texts share their data with the row's until the row's text is replaced or edited
  // (an edit detaches it): the same data means the same text.
  auto stesso = [](const QString& a, const QString& b) {
    return a.size() == b.size() && a.constData() == b.constData();
  };
  if (stesso(l.esporta, s.esporta) && stesso(l.lunghezza, s.lunghezza) && stesso(l.tipo, s.tipo) &&
      stesso(l.codice, s.codice) && stesso(l.allinea, s.allinea) &&
      stesso(l.prefisso, s.prefisso) && stesso(l.suffisso, s.suffisso) &&
      stesso(l.riempi, s.riempi))
    return l;
  l.esporta = s.esporta;
  l.lunghezza = s.lunghezza;
  l.tipo = s.tipo;
  l.codice = s.codice;
  l.allinea = s.allinea;
  l.prefisso = s.prefisso;
  l.suffisso = s.suffisso;
  l.riempi = s.riempi;
  // A fill character that is half of a pair of surrogates is repeated as the text path
  // repeats it, not as a byte: such a position stays on the text path.
  l.perByte = fsByteUnoAUno(s.prefisso, l.prefissoByte) &&
              fsByteUnoAUno(s.suffisso, l.suffissoByte) &&
              (s.riempi.isEmpty() || !s.riempi.at(0).isSurrogate());
  const QString marca = s.esporta.trimmed().toUpper();
  l.marcaS = marca.startsWith(QLatin1Char('S'));
  l.marcaV = marca.startsWith(QLatin1Char('V'));
  // Reading here leaves the last bad number alone: the writer records it where it uses it.
  const QString ultimoErrato = TestoNumeroErrato;
  l.erroreLunghezza = false;
  l.lunghezzaN = ConvertiInteroFlag(s.lunghezza, l.erroreLunghezza);
  l.erroreCodice = false;
  l.codiceN = ConvertiInteroFlag(s.codice, l.erroreCodice);
  TestoNumeroErrato = ultimoErrato;
  const QString tipo = s.tipo.toUpper();
  l.tipoN = tipo == QLatin1String("N") ? 'N' : (tipo == QLatin1String("D") ? 'D' : 0);
  l.allineaN = s.allinea == QLatin1String("1")   ? 1
               : s.allinea == QLatin1String("2") ? 2
               : s.allinea == QLatin1String("3") ? 3
                                                 : 0;
  const bool trasformata = l.tipoN == 'D'   ? l.codiceN >= 1 && l.codiceN <= 9
                           : l.tipoN == 'N' ? l.codiceN != 0
                                            : l.codiceN > 0 && l.codiceN <= 13;
  l.diretta = !trasformata && s.prefisso.isEmpty() && s.suffisso.isEmpty();
  return l;
}

QString EsportazioneCampi::ValoreCampoEsportato(int posizione, bool titoli, bool& errore) {
  if (posizione < 1 || posizione >= static_cast<int>(riepilogo.size())) return {};
  RigaRiepilogoCampi& s = riepilogo[posizione];
  if (titoli) return s.nomeSpecifica.trimmed().isEmpty() ? s.nomeSorgente : s.nomeSpecifica;
  const bool web = variante == VarianteCampi::WebShop;
  const PosizioneLetta& l = LeggiPosizione(posizione);
  if (!(l.marcaS || (web && l.marcaV))) return {};
  QString valore;
  if (s.tabella == TabellaCostanti) {
    // A constant contributes its column-1 text only when it holds heading-line tags.
    const TabellaCampi* t = Tabella(TabellaCostanti);
    const QString nome = t ? t->Cella(CampiColNome, s.riga) : QString();
    bool conTag = false;
    QString v = nome;
    for (int n = 1; n <= 8; ++n) {
      const QString tag = QStringLiteral("[RigaInd") + QString::number(n) + QLatin1Char(']');
      if (v.contains(tag, Qt::CaseInsensitive)) {
        conTag = true;
        v.replace(tag, RigheIntestazioneDitta[n - 1], Qt::CaseInsensitive);
      }
    }
    if (conTag) valore = v;
  } else if (ValoreSorgente) {
    valore = ValoreSorgente(s.tabella, s.riga);
  }
  // A bad length or code counts as an error of the run, and is the last bad number read.
  if (l.erroreLunghezza) {
    errore = true;
    TestoNumeroErrato = s.lunghezza;
  }
  if (l.erroreCodice) {
    errore = true;
    TestoNumeroErrato = s.codice;
  }
  const int lunghezza = l.lunghezzaN;
  const int codice = l.codiceN;

  if (!web && lunghezza > 0 && valore.size() > lunghezza) valore.truncate(lunghezza);
  if (l.tipoN == 'N') {
    if (codice != 0 && !fsSoloSpazi(valore)) {
      double v = 0.0;
      if (ConvertiNumero(valore, v, codice))
        valore = FormattaNumero(codice, true, v);
      else
        errore = true;
    }
    if (imp.numerici == 1 || imp.numerici == 2) valore = fsNormalizzaNumero(valore, imp.numerici);
    if (web && fsSoloSpazi(valore)) valore = s.riempi;
  }
  // The prefix and the suffix are added only when there are any (no new text otherwise).
  auto conPrefissoSuffisso = [&s](QString&& v) {
    if (s.prefisso.isEmpty() && s.suffisso.isEmpty()) return std::move(v);
    return QString(s.prefisso + v + s.suffisso);
  };
  QString testo;
  if (web) {
    if (l.tipoN == 'D')
      valore = TrasformaDataEsportazione(valore, codice, s.riempi.left(1), errore);
    else if (l.tipoN != 'N' && codice > 0)  // no transformation leaves the text as it is
      valore = TrasformaTesto(valore, codice);
    if (valore.isEmpty() && l.marcaV) return {};
    testo = conPrefissoSuffisso(std::move(valore));
    if (lunghezza > 0 && testo.size() > lunghezza) testo.truncate(lunghezza);
  } else {
    testo = conPrefissoSuffisso(std::move(valore));
    if (l.tipoN == 'D')
      testo = TrasformaDataEsportazione(testo, codice, s.riempi.left(1), errore);
    else if (l.tipoN != 'N' && codice > 0)
      testo = TrasformaTesto(testo, codice);
  }
  if (lunghezza > 0 && testo.size() < lunghezza && l.allineaN != 0) {
    if (s.riempi.isEmpty()) s.riempi = QStringLiteral(" ");
    const int modo = l.allineaN == 3 ? 1 : (l.allineaN == 2 ? 2 : 0);
    testo = AllineaConCarattere(testo, lunghezza, s.riempi.at(0), modo);
  }
  return testo;
}

QString EsportazioneCampi::SostituisciTagCampi(const QString& testo) {
  QString t = testo.trimmed();
  if (!t.contains(QLatin1Char('['))) return t;
  for (const auto& [gruppo, tabella] : gruppiTag) {
    for (int volte = 0; volte < 30; ++volte) {
      const int n = LeggiValoreTag(gruppo, t);
      if (n <= 0) break;
      int inizio = 0, fine = 0;
      if (!TrovaTagParentesi(inizio, fine, gruppo, t)) break;
      const QString valore = ValoreSorgente ? ValoreSorgente(tabella, n).trimmed() : QString();
      t.replace(inizio, fine - inizio + 1, valore);
    }
  }
  return t.trimmed();
}

int EsportazioneCampi::ScriviPosizioneByte(int posizione, const FormaRigaByte& forma,
                                           bool separatore) {
  RigaRiepilogoCampi& s = riepilogo[posizione];
  const bool web = forma.web;
  const PosizioneLetta& l = LeggiPosizione(posizione);
  // A bad length or code is recorded by the text path.
  if (!l.perByte || l.erroreLunghezza || l.erroreCodice) return 0;
  // The position's text: a view of the source's bytes while they stand as they are, else of
  // campo, where they are changed.
  QByteArray& campo = campoByte_;
  QByteArrayView v;
  auto nelCampo = [&]() {
    if (v.data() == campo.constData()) {
      campo.truncate(v.size());
    } else {
      campo.resize(0);
      campo.append(v.data(), v.size());
    }
    v = campo;
  };
  const int lunghezza = l.lunghezzaN;
  const int codice = l.codiceN;
  // The position's value, as ValoreCampoEsportato makes it.
  if (l.marcaS || (web && l.marcaV)) {
    if (s.tabella == TabellaCostanti) {
      // A constant gives nothing unless it holds heading-line tags (the text path's).
      const TabellaCampi* t = Tabella(TabellaCostanti);
      if (t &&
          t->Cella(CampiColNome, s.riga).contains(QLatin1String("[RigaInd"), Qt::CaseInsensitive))
        return 0;
    } else if (!ByteSorgente || !ByteSorgente(s.tabella, s.riga, v)) {
      return 0;
    }
    if (!web && lunghezza > 0 && v.size() > lunghezza) v = v.first(lunghezza);
    if (l.tipoN == 'N') {
      if (codice != 0 && !fsSoloSpaziByte(v)) {
        // A plain number is read in place; an expression is the text path's to evaluate.
        double numero = 0.0;
        if (!LeggiNumeroSempliceByte(v.data(), static_cast<int>(v.size()), codice, numero))
          return 0;
        campo.resize(0);
        if (!fsAccodaUnoAUno(campo, FormattaNumero(codice, true, numero))) return 0;
        v = campo;
      }
      const int modo = imp.numerici;
      if (modo == 1 || modo == 2) {
        for (char c : v) {
          if (c == ' ' || c == '.' || (modo == 2 && c == ',')) {
            nelCampo();
            fsNormalizzaNumeroByte(campo, modo);
            v = campo;
            break;
          }
        }
      }
      if (web && fsSoloSpaziByte(v)) {
        campo.resize(0);
        if (!fsAccodaUnoAUno(campo, s.riempi)) return 0;
        v = campo;
      }
    }
    if (!l.diretta) {
      nelCampo();
      // Dates and the text transformations work on the decoded text.
      auto trasforma = [&]() {
        if (l.tipoN == 'D') {
          if (codice < 1 || codice > 9 || fsSoloSpaziByte(campo)) return true;
          const QString data = TrasformaDataEsportazione(platform::DaWindows1252(campo), codice,
                                                         s.riempi.left(1), erroreDati_);
          campo.resize(0);
          return fsAccodaUnoAUno(campo, data);
        }
        if (l.tipoN == 'N' || codice <= 0 || codice > 13) return true;
        const QString testo = TrasformaTesto(platform::DaWindows1252(campo), codice);
        campo.resize(0);
        return fsAccodaUnoAUno(campo, testo);
      };
      auto conPrefissoSuffisso = [&]() {
        if (!l.prefissoByte.isEmpty()) campo.prepend(l.prefissoByte);
        if (!l.suffissoByte.isEmpty()) campo.append(l.suffissoByte);
      };
      if (web) {
        if (!trasforma()) return 0;
        if (campo.isEmpty() && l.marcaV) return 2;
        conPrefissoSuffisso();
      } else {
        conPrefissoSuffisso();
        if (!trasforma()) return 0;
      }
      v = campo;
    } else if (web && v.isEmpty() && l.marcaV) {
      return 2;
    }
    if (web && lunghezza > 0 && v.size() > lunghezza) v = v.first(lunghezza);
    if (lunghezza > 0 && v.size() < lunghezza && l.allineaN != 0) {
      // As the text path, an empty fill becomes a blank in the summary row.
      if (s.riempi.isEmpty()) s.riempi = QStringLiteral(" ");
      const int b = platform::ByteWindows1252(s.riempi.at(0).unicode());
      const char riempi = b < 0 ? '?' : static_cast<char>(b);
      // AllineaConCarattere: the text cleaned of its outer characters below 33, then filled.
      nelCampo();
      qsizetype da = 0;
      qsizetype a = campo.size();
      while (da < a && static_cast<unsigned char>(campo[da]) <= 32) ++da;
      while (a > da && static_cast<unsigned char>(campo[a - 1]) <= 32) --a;
      campo.truncate(a);
      campo.remove(0, da);
      const qsizetype mancanti = lunghezza - campo.size();
      if (l.allineaN == 3) {
        campo.prepend(mancanti, riempi);
      } else if (l.allineaN == 2) {
        campo.prepend(mancanti / 2, riempi);
        campo.append(mancanti - mancanti / 2, riempi);
      } else {
        campo.append(mancanti, riempi);
      }
      v = campo;
    }
  }
  // The position laid out for the row's form, as ScriviRigaEsportazione does to the text.
  // Most values hold none of the bytes the form acts on and are written as they stand.
  const char q = forma.qualificatore;
  bool speciale = fsContieneUno(v.data(), v.size(), forma.cercati, forma.quantiCercati);
  const bool aFianco = forma.larghezzaFissa || q == 0;  // trimmed, with no qualifier
  if (aFianco && !v.isEmpty() && (fsSpazioByte(v.front()) || fsSpazioByte(v.back())))
    speciale = true;
  qsizetype doppi = 0;  // qualifiers to double
  if (speciale) {
    if (aFianco) {
      nelCampo();
      if (forma.delimitatoreSpazio != 0) campo.replace(forma.delimitatoreSpazio, ' ');
      fsTogliSpaziByte(campo);
      if (campo.contains('[')) return 0;  // tags
      fsSenzaARcapoByte(campo);
      if (forma.larghezzaFissa) fsTogliSpaziByte(campo);
      v = campo;
    } else if (v.contains('[')) {
      return 0;
    }
    // A web shop's file marker ("<#NF=...>") is the text path's to resolve.
    if (forma.inserisciFile && v.contains('<')) return 0;
    if (!aFianco)
      for (const char* t = v.data(); (t = static_cast<const char*>(std::memchr(
                                          t, q, static_cast<std::size_t>(v.end() - t)))) != nullptr;
           ++t)
        ++doppi;
  }
  if (!uscita_.isEmpty()) {
    ConsegnaRiga();
    platform::AccodaWindows1252(uscitaCodificata_, uscita_);
    uscita_.resize(0);
  }
  const qsizetype larghezza = forma.larghezzaFissa ? std::max(l.lunghezzaN, 0) : 0;
  if (forma.larghezzaFissa && v.size() > larghezza) v = v.first(larghezza);
  const qsizetype n = (forma.larghezzaFissa ? larghezza : v.size() + doppi + (q != 0 ? 2 : 0)) +
                      (separatore ? forma.lunghezzaSeparatore : 0);
  char* o = SpazioRiga(n);
  if (forma.larghezzaFissa) {
    if (!v.isEmpty()) std::memcpy(o, v.data(), static_cast<std::size_t>(v.size()));
    std::memset(o + v.size(), ' ', larghezza - v.size());
    o += larghezza;
  } else if (q == 0) {
    if (!v.isEmpty()) std::memcpy(o, v.data(), static_cast<std::size_t>(v.size()));
    o += v.size();
  } else {
    // Between qualifiers, a qualifier inside doubled (RFC 4180), as the text path writes it.
    *o++ = q;
    if (doppi == 0) {
      if (!v.isEmpty()) std::memcpy(o, v.data(), static_cast<std::size_t>(v.size()));
      o += v.size();
    } else {
      // The runs between qualifiers copied whole, each qualifier written twice.
      const char* da = v.data();
      for (int k = 0; k < doppi; ++k) {
        const char* t =
            static_cast<const char*>(std::memchr(da, q, static_cast<std::size_t>(v.end() - da)));
        std::memcpy(o, da, static_cast<std::size_t>(t + 1 - da));
        o += t + 1 - da;
        *o++ = q;
        da = t + 1;
      }
      std::memcpy(o, da, static_cast<std::size_t>(v.end() - da));
      o += v.end() - da;
    }
    *o++ = q;
  }
  if (separatore)
    for (int i = 0; i < forma.lunghezzaSeparatore; ++i) *o++ = forma.separatore[i];
  return 1;
}

void EsportazioneCampi::ScriviRigaEsportazione(bool titoli) {
  const bool web = variante == VarianteCampi::WebShop;
  const bool invio = imp.delimitatore == 11;
  const QString qualificatore =
      imp.tipoRiga == 0 ? TestoQualificatoreCampi(imp.qualificatore) : QString();
  const int ultima = static_cast<int>(riepilogo.size()) - 1;
  auto regolaDelimitatore = [this](QString& t) {
    if (!t.isEmpty() && !delimitatore_.isEmpty() && delimitatore_ != QLatin1String(" ") &&
        imp.qualificatore == 0)
      t.replace(delimitatore_, QStringLiteral(" "));
  };
  // The row's form for the positions written as bytes: a qualifier or a delimiter that is
  // not one ASCII byte leaves the whole row to the text path.
  auto unByte = [](const QString& t, char& byte) {
    if (t.size() != 1 || t.at(0).unicode() >= 128) return t.isEmpty();
    byte = static_cast<char>(t.at(0).unicode());
    return true;
  };
  FormaRigaByte forma;
  forma.web = web;
  forma.larghezzaFissa = imp.tipoRiga == 1;
  forma.inserisciFile = web && InserisciFile;
  bool perByte = !titoli && unByte(qualificatore, forma.qualificatore);
  if (perByte && !delimitatore_.isEmpty() && delimitatore_ != QLatin1String(" ") &&
      imp.qualificatore == 0)
    perByte = unByte(delimitatore_, forma.delimitatoreSpazio);
  if (invio) {
    forma.separatore[0] = '\r';
    forma.separatore[1] = '\n';
    forma.lunghezzaSeparatore = 2;
  } else if (perByte) {
    perByte = unByte(delimitatore_, forma.separatore[0]);
    forma.lunghezzaSeparatore = delimitatore_.isEmpty() ? 0 : 1;
  }
  auto cerca = [&forma](char c) { forma.cercati[forma.quantiCercati++] = c; };
  cerca('[');
  if (forma.inserisciFile) cerca('<');
  if (forma.qualificatore != 0 && !forma.larghezzaFissa) {
    cerca(forma.qualificatore);
  } else {
    cerca('\r');
    cerca('\n');
    if (forma.delimitatoreSpazio != 0) cerca(forma.delimitatoreSpazio);
  }
  // Text written before the row goes first; the row's fields are encoded straight into the
  // output as they are made (the byte path's into the row's bytes, after those of the rows
  // before, which stay there while every row goes the byte path).
  if (!perByte || !uscita_.isEmpty()) ConsegnaRiga();
  if (!uscita_.isEmpty()) {
    platform::AccodaWindows1252(uscitaCodificata_, uscita_);
    uscita_.resize(0);
  }
  for (int p = 1; p <= ultima; ++p) {
    if (perByte) {
      const bool separatore = invio || !web || p < ultima || imp.delimitatoreUltimo;
      if (ScriviPosizioneByte(p, forma, separatore) != 0) continue;
      ConsegnaRiga();  // the text path appends to the output itself
    }
    QString testo = ValoreCampoEsportato(p, titoli, erroreDati_);
    if (web && !titoli && testo.isEmpty() && LeggiPosizione(p).marcaV) continue;
    if (imp.tipoRiga == 1) {
      regolaDelimitatore(testo);
      testo = fsSenzaARcapo(SostituisciTagCampi(testo)).trimmed();
      const PosizioneLetta& l = LeggiPosizione(p);
      if (l.erroreLunghezza) TestoNumeroErrato = l.lunghezza;
      const int lunghezza = std::max(l.lunghezzaN, 0);
      testo = testo.left(lunghezza).leftJustified(lunghezza, QLatin1Char(' '));
      campo_ = std::move(testo);
    } else if (!qualificatore.isEmpty()) {
      // The text goes between qualifiers; a qualifier inside it is doubled, so that the field
      // reads back whole (RFC 4180).
      const QChar q = qualificatore.at(0);
      if (testo.contains(QLatin1Char('['))) {
        testo = SostituisciTagCampi(qualificatore + testo + qualificatore);
        if (testo.size() >= 2 && testo.startsWith(qualificatore) && testo.endsWith(qualificatore))
          testo = testo.mid(1, testo.size() - 2);
      }
      // Without tags the text between its qualifiers comes back as it was: it is written into
      // the position's buffer as it stands, its qualifiers doubled.
      campo_.resize(0);
      campo_.reserve(testo.size() + 2);
      campo_ += q;
      qsizetype da = 0;
      for (qsizetype i = testo.indexOf(q); i >= 0; i = testo.indexOf(q, da)) {
        campo_.append(QStringView(testo).mid(da, i + 1 - da));
        campo_ += q;
        da = i + 1;
      }
      campo_.append(QStringView(testo).mid(da));
      campo_ += q;
    } else {
      regolaDelimitatore(testo);
      campo_ = fsSenzaARcapo(SostituisciTagCampi(testo));
    }
    bool inserito = false;
    if (web && InserisciFile) inserito = InserisciFile(*this, campo_);
    // The lines of a file the field's marker named go where the marker stood.
    if (!uscita_.isEmpty()) {
      platform::AccodaWindows1252(uscitaCodificata_, uscita_);
      uscita_.resize(0);
    }
    platform::AccodaWindows1252(uscitaCodificata_, campo_);
    if (invio) {
      if (!(web && inserito)) platform::AccodaWindows1252(uscitaCodificata_, fsCrLf);
    } else if (!web || p < ultima || imp.delimitatoreUltimo) {
      platform::AccodaWindows1252(uscitaCodificata_, delimitatore_);
    }
  }
  if (!invio) {
    if (perByte) {
      std::memcpy(SpazioRiga(2), "\r\n", 2);
    } else {
      ConsegnaRiga();
      platform::AccodaWindows1252(uscitaCodificata_, fsCrLf);
    }
  }
  CodificaUscita();
}

char* EsportazioneCampi::SpazioRiga(qsizetype n) {
  if (rigaUsati_ + n > rigaCapienza_) {
    // Room for the piece handed to the file at once (CodificaUscita), taken once: the bytes are
    // written over, never read before they are written.
    const qsizetype capienza =
        std::max<qsizetype>({rigaUsati_ + n, 2 * rigaCapienza_, PezzoUscitaCampi + 16384});
    std::unique_ptr<char[]> nuovo(new char[static_cast<std::size_t>(capienza)]);
    if (rigaUsati_ > 0) std::memcpy(nuovo.get(), rigaByte_.get(), rigaUsati_);
    rigaByte_ = std::move(nuovo);
    rigaCapienza_ = capienza;
  }
  char* o = rigaByte_.get() + rigaUsati_;
  rigaUsati_ += n;
  return o;
}

void EsportazioneCampi::ConsegnaRiga() {
  if (rigaUsati_ == 0) return;
  const qsizetype prima = uscitaCodificata_.size();
  if (prima + rigaUsati_ > uscitaCodificata_.capacity())
    uscitaCodificata_.reserve(
        std::max<qsizetype>(prima + rigaUsati_, 2 * uscitaCodificata_.capacity()));
  uscitaCodificata_.append(rigaByte_.get(), rigaUsati_);
  rigaUsati_ = 0;
}

QString EsportazioneCampi::PercorsoUscita() const {
  const QString cartella =
      imp.cartella.trimmed().isEmpty() ? CartellaScambio() : imp.cartella.trimmed();
  return PercorsoCompleto(cartella,
                          AggiungiEstensione(imp.nomeFile.trimmed(), QStringLiteral("txt")));
}

void EsportazioneCampi::IniziaScrittura(const QString& percorso) {
  // The field exports' standard also gives the categories by their description.
  if (ApplicaEsportazioneStandard(imp)) imp.categorie = 1;
  delimitatore_ = imp.delimitatore == 11 ? QString() : TestoDelimitatoreCampi(imp.delimitatore);
  uscita_.clear();
  uscitaCodificata_.clear();
  rigaUsati_ = 0;
  erroreDati_ = false;
  fileUscita_.reset();
  if (!percorso.trimmed().isEmpty()) {
    fileUscita_ = std::make_unique<platform::FileInteroProgressivo>(percorso);
    // A file that cannot be opened is reported by ConcludiScrittura, as a failed save is.
    fileUscita_->Apri();
  }
}

void EsportazioneCampi::ScriviTesto(const QString& testo) {
  uscita_ += testo;
}

void EsportazioneCampi::CodificaUscita() {
  constexpr qsizetype PezzoUscita = PezzoUscitaCampi;
  // Rows written as bytes are handed to the file straight from the row's bytes, after the
  // encoded output before them: no copy of them is made, and the memory they take is reused.
  if (fileUscita_ && uscita_.isEmpty()) {
    if (rigaUsati_ + uscitaCodificata_.size() >= PezzoUscita) {
      if (!uscitaCodificata_.isEmpty()) fileUscita_->Scrivi(uscitaCodificata_);
      uscitaCodificata_.resize(0);
      fileUscita_->Scrivi(rigaByte_.get(), rigaUsati_);
      rigaUsati_ = 0;
    }
    return;
  }
  ConsegnaRiga();
  // A pair of surrogates split between two writes is encoded whole with the next one.
  if (!uscita_.isEmpty() && !uscita_.back().isHighSurrogate()) {
    platform::AccodaWindows1252(uscitaCodificata_, uscita_);
    uscita_.resize(0);  // keeps its buffer for the next row
  }
  // Handed to the file in pieces (PezzoUscitaCampi): the buffer is reused, so the output
  // never takes new memory as it grows (a first write that fails is remembered by the file).
  if (fileUscita_ && uscitaCodificata_.size() >= PezzoUscita) {
    fileUscita_->Scrivi(uscitaCodificata_);
    uscitaCodificata_.resize(0);
  }
}

QString EsportazioneCampi::Uscita() const {
  return platform::DaWindows1252(uscitaCodificata_) +
         platform::DaWindows1252(rigaByte_.get(), rigaUsati_) + uscita_;
}

bool EsportazioneCampi::ConcludiScrittura(const QString& percorso) {
  QString errore;
  ConsegnaRiga();
  if (!uscita_.isEmpty()) {
    fsAccoda(uscitaCodificata_, platform::AWindows1252(uscita_));
    uscita_.resize(0);
  }
  bool ok = false;
  if (fileUscita_) {
    ok = fileUscita_->Scrivi(uscitaCodificata_) && fileUscita_->Concludi();
    if (!ok) errore = fileUscita_->Errore();
    fileUscita_.reset();
    uscitaCodificata_.resize(0);
  } else {
    ok = !percorso.trimmed().isEmpty() &&
         platform::SalvaFileIntero(percorso, uscitaCodificata_, &errore);
  }
  ControllaIOScrittura(QStringLiteral("Esporta >>> ") + percorso);
  if (!ok && messaggi) {
    ErroreScritturaFile(percorso, errore);
  }
  return ok;
}

bool EsportazioneCampi::ScriviFileEsportazione() {
  CostruisciRiepilogoCampi();
  const QString percorso = PercorsoUscita();
  bool scritto = false;
  {
    platform::CursoreAttesaGuardia clessidra;
    IniziaScrittura(percorso);
    if (imp.nomiCampi) ScriviRigaEsportazione(true);
    if (ScriviElementi) ScriviElementi(*this);
    scritto = ConcludiScrittura(percorso);
  }
  if (!scritto) return false;
  if (messaggi) {
    SegnalaDatiErrati(erroreDati_, etichettaErrori);
    MostraTesto(QStringLiteral("Esportazione dati terminata"));
  }
  return true;
}

// --- Specifications.

void EsportazioneCampi::ImportaSpecifiche(int colonna, int riga) {
  if (colonna != SpecColNome && colonna != SpecColEsempio) return;
  auto assicuraRighe = [this](int n) {
    while (static_cast<int>(specifiche.size()) < n)
      specifiche.push_back(fsRigaVuota(ColonneSpecifiche, static_cast<int>(specifiche.size())));
  };
  auto svuota = [this](int n) {
    const QStringList titoli = specifiche.empty() ? QStringList() : specifiche.front();
    specifiche.assign(std::max(n, 1), QStringList());
    specifiche[0] = titoli;
    for (int r = 1; r < static_cast<int>(specifiche.size()); ++r)
      specifiche[r] = fsRigaVuota(ColonneSpecifiche, r);
  };
  const QStringList righeMemo = RigheDiTesto(testoSpecifiche);
  QStringList campi;
  if (imp.delimitatoreSpec == 11) {
    campi = righeMemo;
    if (colonna == SpecColNome) svuota(static_cast<int>(campi.size()) + 10);
  } else {
    if (colonna == SpecColNome) svuota(30);
    QString lista = riga < 0 ? testoSpecifiche : righeMemo.value(riga);
    if (riga < 0) lista = righeMemo.join(QLatin1Char(' '));
    const QString separatore = TestoDelimitatoreCampi(imp.delimitatoreSpec);
    const QString virgolette = TestoQualificatoreCampi(imp.qualificatoreSpec);
    if (separatore.isEmpty()) {
      if (!lista.trimmed().isEmpty()) campi << lista.trimmed();
    } else {
      // Each call takes at least one character off the list: no endless loop on odd input.
      while (!lista.isEmpty()) {
        const qsizetype prima = lista.size();
        QString campo;
        CampoCsv(lista, separatore, virgolette, campo);
        campi << campo;
        if (lista.size() >= prima) break;
      }
    }
  }
  for (int i = 0; i < campi.size(); ++i) {
    const int r = i + 1;
    if (r >= static_cast<int>(specifiche.size()))
      assicuraRighe(static_cast<int>(specifiche.size()) + 30);
    while (specifiche[r].size() < ColonneSpecifiche) specifiche[r] << QString();
    specifiche[r][colonna] = campi[i].trimmed();
  }
  for (int r = 1; r < static_cast<int>(specifiche.size()); ++r) {
    while (specifiche[r].size() < ColonneSpecifiche) specifiche[r] << QString();
    specifiche[r][SpecColPosizione] = QString::number(r);
  }
}

void EsportazioneCampi::ImportaSpecificheScelte() {
  switch (imp.importaColonne) {
    case 1:
      ImportaSpecifiche(SpecColEsempio, -1);
      break;
    case 2:
      ImportaSpecifiche(SpecColNome, 0);
      ImportaSpecifiche(SpecColEsempio, 1);
      break;
    default:
      ImportaSpecifiche(SpecColNome, -1);
      break;
  }
}

// --- Parameter files.

bool EsportazioneCampi::SalvaParametriEsportazione(const QString& percorso) {
  if (percorso.trimmed().isEmpty()) return false;
  QStringList righe;
  if (ScriviImpostazioni) ScriviImpostazioni(*this, righe);
  for (int i = 0; i < 60; ++i) righe << QString();
  righe << MarcatoreParametriCampi;
  auto scriviBlocco = [&righe](const std::vector<QStringList>& griglia, int r, int c) {
    righe << QString::number(r) << QString::number(c);
    for (int riga = 1; riga < r; ++riga) {
      for (int col = 1; col < c; ++col) AggiungiTestoCampi(righe, griglia[riga].value(col));
      for (int i = 0; i < std::max(c / 2, 2); ++i) righe << QString();
      righe << MarcatoreParametriCampi;
    }
    for (int i = 0; i < 15; ++i) righe << QString();
    righe << MarcatoreParametriCampi;
  };
  for (int blocco : ordineBlocchi) {
    if (blocco == 0) {
      int ultima = 0;
      for (int r = static_cast<int>(specifiche.size()) - 1; r >= 1; --r)
        if (!specifiche[r].value(SpecColNome).trimmed().isEmpty()) {
          ultima = r;
          break;
        }
      scriviBlocco(specifiche, ultima + 1, ColonneSpecifiche);
      continue;
    }
    const TabellaCampi* t = Tabella(blocco);
    if (!t) continue;
    const int r = t->Costanti() ? t->UltimaRigaConNome() + 1 : t->Righe();
    scriviBlocco(t->righe, r, ColonneTabellaCampi);
  }
  // The company's settings folder may not exist yet in a new data folder.
  CreaCartellaSeManca(QFileInfo(percorso).absolutePath());
  QString errore;
  const bool ok = platform::SalvaRigheTesto(percorso, righe, &errore);
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok && messaggi) ErroreScritturaFile(percorso, errore);
  return ok;
}

bool EsportazioneCampi::CaricaParametriEsportazione(const QString& percorso) {
  if (percorso.trimmed().isEmpty()) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso) || !letto) return false;
  LettoreRigheCampi lettore(righe);
  if (LeggiImpostazioni) LeggiImpostazioni(*this, lettore);
  bool errore = lettore.ErroreNumeri();
  // Skips lines up to and including the next marker, giving up after 1001 lines.
  auto saltaAlMarcatore = [&lettore](int limite) {
    for (int i = 0; i < limite && !lettore.Fine(); ++i)
      if (lettore.Testo() == MarcatoreParametriCampi) return true;
    return false;
  };
  if (saltaAlMarcatore(static_cast<int>(righe.size()) + 1)) {
    for (int blocco : ordineBlocchi) {
      if (lettore.Fine()) break;
      std::vector<QStringList>* griglia = nullptr;
      int colonneGriglia = ColonneTabellaCampi;
      // A damaged count never sizes a grid beyond the rows the file can hold.
      const int r = std::clamp(ConvertiInteroFlag(lettore.Testo().trimmed(), errore), 0,
                               static_cast<int>(righe.size()));
      if (blocco == 0) {
        griglia = &specifiche;
        colonneGriglia = ColonneSpecifiche;
        const QStringList titoli = specifiche.front();
        specifiche.assign(std::max(30 + r, 1), QStringList());
        specifiche[0] = titoli;
        for (int i = 1; i < static_cast<int>(specifiche.size()); ++i)
          specifiche[i] = fsRigaVuota(ColonneSpecifiche, i);
      } else if (TabellaCampi* t = Tabella(blocco)) {
        if (t->Costanti())
          t->ImpostaRigheDati(std::max(60 + r - 1, 0));
        else
          t->ImpostaRigheDati(t->Righe() - 1);
        griglia = &t->righe;
      }
      const int c = ConvertiInteroFlag(lettore.Testo().trimmed(), errore);
      for (int riga = 1; riga < r; ++riga) {
        if (griglia && riga < static_cast<int>(griglia->size())) {
          QStringList& cella = (*griglia)[riga];
          for (int col = 1; col < c && col < colonneGriglia; ++col) {
            if (lettore.Fine()) break;
            const QString testo = lettore.Testo();
            if (testo == MarcatoreParametriCampi) {
              // A row shorter than the count: the marker is already read.
              lettore.ImpostaIndice(lettore.Indice() - 1);
              break;
            }
            while (cella.size() <= col) cella << QString();
            cella[col] = testo;
          }
        }
        if (!saltaAlMarcatore(1001)) break;
      }
      if (!saltaAlMarcatore(1001)) break;
    }
  }
  for (auto& t : tabelle) t.RinumeraRighe();
  for (int i = 1; i < static_cast<int>(specifiche.size()); ++i)
    specifiche[i][SpecColPosizione] = QString::number(i);
  if (ImpostaNomi) ImpostaNomi(*this);
  if (messaggi) SegnalaDatiErrati(errore, percorso);
  return true;
}

// --- Editing rules.

int EsportazioneCampi::ProssimaPosizioneLibera() const {
  int massimo = 0;
  for (const auto& t : tabelle)
    for (int r = 1; r < t.Righe(); ++r)
      if (MarcatoPerEsportazione(t.Cella(CampiColEsporta, r)))
        massimo = std::max(massimo, fsIntero(t.Cella(CampiColPosizione, r)));
  return massimo + 1;
}

void EsportazioneCampi::CompletaCellaCampi(int tabella, int colonna, int riga) {
  TabellaCampi* t = Tabella(tabella);
  if (!t || riga < 1 || riga >= t->Righe() || colonna < 1 || colonna >= ColonneTabellaCampi) return;
  const QString cella = t->Cella(colonna, riga).trimmed();
  if (colonna == CampiColPosizione && cella == QLatin1String("*")) {
    t->ImpostaCella(CampiColPosizione, riga, QString::number(ProssimaPosizioneLibera()));
    t->ImpostaCella(CampiColEsporta, riga, QStringLiteral("S"));
  } else if (cella == QLatin1String("+")) {
    if (riga > 1) t->ImpostaCella(colonna, riga, t->Cella(colonna, riga - 1));
  } else if (cella.startsWith(QLatin1String("++"))) {
    const int n = fsIntero(cella.mid(2));
    if (n >= 1 && n < t->Righe()) t->ImpostaCella(colonna, riga, t->Cella(colonna, n));
  }
  const QString valore = t->Cella(colonna, riga);
  if (colonna == CampiColPosizione || colonna == CampiColLunghezza) {
    QString r;
    RiformattaNumeroAvvisa(valore.trimmed(), 1, r);
    t->ImpostaCella(colonna, riga, r);
  } else if (colonna == CampiColEsporta) {
    const QString e = valore.trimmed().toUpper();
    if (variante == VarianteCampi::WebShop)
      t->ImpostaCella(colonna, riga, e);
    else
      t->ImpostaCella(colonna, riga,
                      e.startsWith(QLatin1Char('S'))   ? QStringLiteral("S")
                      : e.startsWith(QLatin1Char('N')) ? QStringLiteral("N")
                                                       : QString());
  } else if (colonna == CampiColTipo) {
    t->ImpostaCella(colonna, riga, valore.trimmed().toUpper());
  }
  if (colonna == CampiColPosizione) {
    const bool posizione = !t->Cella(CampiColPosizione, riga).trimmed().isEmpty();
    const bool marca = !t->Cella(CampiColEsporta, riga).trimmed().isEmpty();
    if (posizione && !marca) t->ImpostaCella(CampiColEsporta, riga, QStringLiteral("S"));
    if (!posizione && marca && variante == VarianteCampi::WebShop)
      t->ImpostaCella(CampiColEsporta, riga, QString());
  }
}

void EsportazioneCampi::CancellaRigaCampi(int tabella, int riga) {
  TabellaCampi* t = Tabella(tabella);
  if (!t || riga < 1 || riga >= t->Righe()) return;
  if (t->Costanti()) {
    t->righe.erase(t->righe.begin() + riga);
    t->righe.push_back(fsRigaVuota(ColonneTabellaCampi, t->Righe()));
    t->RinumeraRighe();
    return;
  }
  for (int c = CampiColPosizione; c < ColonneTabellaCampi; ++c) t->ImpostaCella(c, riga, QString());
}

void EsportazioneCampi::AzzeraTabelleCampi() {
  for (auto& t : tabelle)
    for (int r = 1; r < t.Righe(); ++r)
      for (int c = CampiColPosizione; c < ColonneTabellaCampi; ++c) t.ImpostaCella(c, r, QString());
  for (int r = 1; r < static_cast<int>(specifiche.size()); ++r)
    if (specifiche[r].size() > SpecColEsempio) specifiche[r][SpecColEsempio].clear();
  CostruisciRiepilogoCampi();
}

bool EsportazioneCampi::InserisciInCostanti(int rigaSpecifica) {
  TabellaCampi* t = Tabella(TabellaCostanti);
  if (!t || rigaSpecifica < 1 || rigaSpecifica >= static_cast<int>(specifiche.size())) return false;
  const int r = t->UltimaRigaConNome() + 1;
  if (r >= t->Righe()) return false;
  t->ImpostaCella(CampiColNome, r, specifiche[rigaSpecifica].value(SpecColNome));
  t->ImpostaCella(CampiColPosizione, r, QString::number(rigaSpecifica));
  t->ImpostaCella(CampiColEsporta, r, QStringLiteral("S"));
  t->ImpostaCella(CampiColPrefisso, r, specifiche[rigaSpecifica].value(SpecColEsempio));
  return true;
}

}  // namespace qo
