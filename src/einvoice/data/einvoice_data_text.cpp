/*
 * Converts one document's e-invoice data to and from two stored texts: a long one with fields
 * separated by tildes, and a short one with fields separated by vertical bars for what the
 * exchange system sent back. The long text has no field names, so meaning depends on position
 * alone. Composing and reading therefore walk the same member tables in the same order, first the
 * fixed fields, then the counted grids and the remaining values. A change to the order on one side
 * must be made on the other, and stored texts would still follow the old order.
 */
#include "einvoice/data/einvoice_data_text.h"

#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

#include <QStringList>

#include <algorithm>

namespace qo {

namespace {

// Each marker is the first field of its text. Both readers report an unknown marker but accept an
// empty one, so a document with nothing stored yet is no error.
const QString kMarcatoreDati = QStringLiteral("$1");
const QString kMarcatoreSdi = QStringLiteral("^1");

// The kind decides the encoding: a text is written as a field, a flag as "1" or nothing, a list
// position as its number or nothing when it is 0.
enum class TipoCampo { Testo, Flag, Indice };

// One field of the fixed part of the data text, in the order of the text.
struct CampoFisso {
  // Selects which one of the three member pointers may be used; the other two are null and must
  // not be dereferenced.
  TipoCampo tipo;
  QString DatiFatturaElettronica::* testo;
  bool DatiFatturaElettronica::* flag;
  int DatiFatturaElettronica::* indice;
};

constexpr CampoFisso T(QString DatiFatturaElettronica::* m) {
  return {TipoCampo::Testo, m, nullptr, nullptr};
}
constexpr CampoFisso F(bool DatiFatturaElettronica::* m) {
  return {TipoCampo::Flag, nullptr, m, nullptr};
}
constexpr CampoFisso I(int DatiFatturaElettronica::* m) {
  return {TipoCampo::Indice, nullptr, nullptr, m};
}

using D = DatiFatturaElettronica;

// Positions 2 to 73.
const CampoFisso kCampiFissi[] = {
    T(&D::Ed_IT6),          F(&D::CheckBox_Fis6),   T(&D::Ed_TitOnor6),
    T(&D::Ed_NumEori6),     T(&D::Ed_CodUf1),       T(&D::Ed_NumInvio1),
    T(&D::Ed_ProgrFile1),   I(&D::Cb_EsCas4),       I(&D::Cb_EsigIva5),
    I(&D::Cb_CasPag4),      I(&D::Cb_TipDoc4),      I(&D::Cb_TipoPag6),
    I(&D::Cb_TipRit4),      I(&D::Cb_TpCas4),       T(&D::Cbt_Divisa4),
    T(&D::Cbt_TipCod5),     F(&D::CheckBox_CodArt5), I(&D::Cb_CondPag6),
    F(&D::CheckBox_Art73),  F(&D::CheckBox_BolVirt), F(&D::CheckBox_2110),
    F(&D::CheckBox_2111),   F(&D::CheckBox_212),    F(&D::CheckBox_213),
    F(&D::CheckBox_214),    F(&D::CheckBox_215),    F(&D::CheckBox_216),
    F(&D::CheckBox_217),    F(&D::CheckBox_218),    F(&D::CheckBox_219),
    F(&D::CheckBox_2191),   F(&D::CheckBox_21912),  F(&D::CheckBox_24),
    F(&D::CheckBox_FisV),   T(&D::Ed_RifAmm4),      T(&D::Ed_21161),
    T(&D::Ed_21162),        T(&D::Ed_Rif_22115),    T(&D::Ed_Causale),
    T(&D::Ed_2110),         T(&D::Ed_21111),        T(&D::Ed_21112),
    T(&D::Ed_21910),        T(&D::Ed_21911),        T(&D::Ed_219121),
    T(&D::Ed_219122),       T(&D::Ed_219123),       T(&D::Ed_219124),
    T(&D::Ed_219125),       T(&D::Ed_219126),       T(&D::Ed_21913d),
    T(&D::Ed_21913m),       T(&D::Ed_21913o),       T(&D::Ed_21914),
    T(&D::Ed_2192),         T(&D::Ed_2193),         T(&D::Ed_2194),
    T(&D::Ed_2195),         T(&D::Ed_2196),         T(&D::Ed_2197),
    T(&D::Ed_2198),         T(&D::Ed_2199d),        T(&D::Ed_2199m),
    T(&D::Ed_2199o),        T(&D::Ed_CodFiscV),     T(&D::Ed_CognV),
    T(&D::Ed_EoriV),        T(&D::Ed_ITV),          T(&D::Ed_NomeV),
    T(&D::Ed_PivaV),        T(&D::Ed_RagSocV),      T(&D::Ed_TitV),
};
// Catches a field added or dropped by mistake, but not two fields swapped: the order has to be
// checked by hand, as each entry's place is its position in the text.
static_assert(std::size(kCampiFissi) == 72, "positions 2 to 73");

// The grids of the variable part, in the order of the text (the reason grid comes later).
GrigliaFE D::* const kGriglie[] = {
    &D::StringGrid_212, &D::StringGrid_213, &D::StringGrid_214,
    &D::StringGrid_215, &D::StringGrid_216, &D::StringGrid_217,
    &D::StringGrid_218, &D::StringGrid_242, &D::StringGrid_25,
};

// The texts of the variable part after the reason grid and the supplier's reference.
QString D::* const kTerzoIntermediario[] = {
    &D::Ed_15111_IdP,  &D::Ed_15112_Iva,  &D::Ed_1512_CodFisc, &D::Ed_15131_Den,
    &D::Ed_15132_Nome, &D::Ed_15133_Cogn, &D::Ed_15134_Tit,    &D::Ed_15135_Eori,
};
QString D::* const kStabileOrganizzazione[] = {
    &D::Ed_1431_Ind, &D::Ed_1433_Cap, &D::Ed_1434_Cit, &D::Ed_1435_Prov, &D::Ed_1436_Naz,
};
QString D::* const kRappresentanteFiscale[] = {
    &D::Ed_14411_IdP, &D::Ed_14412_Iva, &D::Ed_1442_RagSoc, &D::Ed_1443_Nome, &D::Ed_1444_Cogn,
};

// --- Composing.

class Compositore {
 public:
  void Testo(const QString& valore) { testo_ += CampoTildeStandard(valore); }
  void Flag(bool valore) { testo_ += valore ? QStringLiteral("1~") : QStringLiteral("~"); }
  void Indice(int valore) {
    // Zero is left blank, so 4 gives "4~" and 0 gives just "~"; the reader turns a blank back into
    // 0.
    if (valore != 0) testo_ += QString::number(valore);
    testo_ += QLatin1Char('~');
  }
  // Writes the number of used rows, then their cells. A row is used when at least one key column
  // is not blank, so a row filled only in other columns is dropped. Used rows close up: with rows
  // 1 and 3 filled, the text holds "2~" and the two rows, which are read back as rows 1 and 2.
  void Griglia(const GrigliaFE& g) {
    // The rows are gathered first because their count must precede them; the pointers stay valid
    // since the grid is not changed meanwhile.
    std::vector<const std::vector<QString>*> usate;
    for (const auto& riga : g.righe) {
      const bool usata = std::any_of(g.chiavi.begin(), g.chiavi.end(), [&](int c) {
        return c >= 1 && c <= static_cast<int>(riga.size()) &&
               !PulisciTesto(riga[static_cast<std::size_t>(c - 1)]).isEmpty();
      });
      if (usata) usate.push_back(&riga);
    }
    Indice(static_cast<int>(usate.size()));
    // Exactly `colonne` fields go out per row, a short row being padded with blanks, because the
    // reader takes that many and would otherwise lose its place.
    for (const auto* riga : usate)
      for (int c = 0; c < g.colonne; ++c)
        Testo(c < static_cast<int>(riga->size()) ? (*riga)[static_cast<std::size_t>(c)]
                                                 : QString());
  }
  // Callable only on an expiring composer, hence the std::move at the call: the text is moved out,
  // not copied.
  QString Risultato() && { return std::move(testo_); }

 private:
  QString testo_;
};

// --- Reading: fields taken in turn from a position, without copying the rest of the text.

class LettoreTestoDati {
 public:
  // Keeps a reference only, so the text must outlive the reader.
  explicit LettoreTestoDati(const QString& testo) : testo_(testo) {}

  // The next field trimmed of characters below 33; empty past the end of the text.
  QString Campo() {
    if (pos_ >= testo_.size()) return QString();
    qsizetype fine = testo_.indexOf(QLatin1Char('~'), pos_);
    if (fine < 0) fine = testo_.size();
    const QString campo = PulisciTesto(testo_.mid(pos_, fine - pos_));
    // When the last field has no closing tilde this goes one past the text's size, which is why
    // the end tests use >= rather than ==.
    pos_ = fine + 1;
    return campo;
  }
  // Skips one field.
  void Salta() {
    if (pos_ >= testo_.size()) return;
    const qsizetype fine = testo_.indexOf(QLatin1Char('~'), pos_);
    pos_ = fine < 0 ? testo_.size() : fine + 1;
  }
  // Anything but "1" is false, including a field missing from a shorter text.
  bool Flag() { return Campo() == QLatin1String("1"); }
  int Indice(EsitoLetturaDatiFE& esito) {
    const QString campo = Campo();
    if (campo.isEmpty()) return 0;
    bool errore = false;
    const int n = ConvertiInteroFlag(campo, errore);
    // A bad number does not stop the reading: the field counts as 0 and the result keeps the last
    // offending text.
    if (errore) {
      esito.numeroErrato = true;
      esito.testoErrato = campo;
      return 0;
    }
    // The number is not checked against the length of the list it belongs to.
    return n;
  }
  // A grid block: the grid gets max(least, min(count, 998)) data rows, all empty, and the
  // counted rows are read into them; rows past the grid's last one are read past.
  void Griglia(GrigliaFE& g, EsitoLetturaDatiFE& esito) {
    const int conteggio = std::max(0, Indice(esito));
    // With a least of 3, a count of 1 gives 3 rows, two of them blank, and a count of 5 gives 5. A
    // count of 1000 gives 998.
    const int righe = std::max(g.righeMinime, std::min(conteggio, MassimoRigheGrigliaFE));
    g.righe.assign(static_cast<std::size_t>(righe),
                   std::vector<QString>(static_cast<std::size_t>(g.colonne)));
    for (int r = 0; r < conteggio; ++r) {
      if (r < righe) {
        for (int c = 0; c < g.colonne; ++c)
          g.righe[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Campo();
      } else {
        // Surplus rows must still be consumed, or the fields after the grid would be read from the
        // wrong place.
        for (int c = 0; c < g.colonne; ++c) Salta();
      }
      if (pos_ >= testo_.size()) break;  // a cut text: the remaining rows stay empty
    }
  }

 private:
  const QString& testo_;
  qsizetype pos_ = 0;
};

}  // namespace

QString ComponiDatiFatturaElettronica(const DatiFatturaElettronica& d, int versioneFatturaPa) {
  Compositore c;
  c.Testo(kMarcatoreDati);
  for (const CampoFisso& campo : kCampiFissi) {
    switch (campo.tipo) {
      // The member pointer identifies position 37. For any version other than 0 the customer's
      // certified-mail address goes there, and it is written again in its own field after the
      // grids.
      case TipoCampo::Testo:
        // Position 37 holds the stamp-duty number only in FatturaPA 1.0.
        if (campo.testo == &D::Ed_21161 && versioneFatturaPa != 0)
          c.Testo(d.Ed_PecCl1);
        else
          c.Testo(d.*campo.testo);
        break;
      case TipoCampo::Flag:
        c.Flag(d.*campo.flag);
        break;
      case TipoCampo::Indice:
        c.Indice(d.*campo.indice);
        break;
    }
  }
  for (GrigliaFE D::* g : kGriglie) c.Griglia(d.*g);
  c.Flag(d.CheckBox_25);
  c.Griglia(d.StringGrid_Causale);
  c.Testo(d.Ed_Rif_126);
  c.Testo(d.Ed_PecCl1);
  // Stored inverted so that a blank or absent field reads back as an invoice to a public
  // administration, the default.
  c.Flag(!d.RadioButton_UPA6);
  for (QString D::* t : kTerzoIntermediario) c.Testo(d.*t);
  c.Flag(d.CheckBox_15Fis);
  c.Flag(d.CheckBox_151);
  c.Indice(d.RadioGroup_16);
  c.Flag(d.CheckBox_143_StabOrg);
  for (QString D::* t : kStabileOrganizzazione) c.Testo(d.*t);
  c.Flag(d.CheckBox_144_RapprIt);
  for (QString D::* t : kRappresentanteFiscale) c.Testo(d.*t);
  c.Flag(d.CheckBox_Autofat);
  return std::move(c).Risultato();
}

EsitoLetturaDatiFE LeggiDatiFatturaElettronica(const QString& testo, int versioneFatturaPa,
                                               DatiFatturaElettronica& d) {
  EsitoLetturaDatiFE esito;
  // Start from the empty record, keeping what the text does not hold.
  DatiFatturaElettronica nuovi;
  // A member that is not in the text has to be copied here, or every reading would reset it to its
  // default.
  nuovi.CheckBox_Dett = d.CheckBox_Dett;
  nuovi.SpinEdit_Inv = d.SpinEdit_Inv;
  nuovi.ComboBox_StatoFE = d.ComboBox_StatoFE;
  nuovi.Edit1 = d.Edit1;
  nuovi.Edit2 = d.Edit2;
  nuovi.Edit3 = d.Edit3;
  nuovi.Edit4 = d.Edit4;
  nuovi.Edit5 = d.Edit5;
  nuovi.Edit6 = d.Edit6;
  nuovi.Edit7 = d.Edit7;
  nuovi.Edit8_RifSdi = d.Edit8_RifSdi;
  nuovi.Edit9_Cons = d.Edit9_Cons;
  nuovi.Edit10_DtCons = d.Edit10_DtCons;
  nuovi.CheckBox_BlocXml = d.CheckBox_BlocXml;

  // Marks a text too short to have been composed here: the 26 flags and list positions of the
  // fixed part alone write 26 tildes.
  const bool breve = testo.size() < 10;
  LettoreTestoDati l(testo);
  const QString marcatore = l.Campo();
  // Only reported: the fields are read and `d` is replaced whatever the marker.
  esito.versioneErrata = !marcatore.isEmpty() && marcatore != kMarcatoreDati;

  for (const CampoFisso& campo : kCampiFissi) {
    switch (campo.tipo) {
      case TipoCampo::Testo:
        nuovi.*campo.testo = l.Campo();
        break;
      case TipoCampo::Flag:
        nuovi.*campo.flag = l.Flag();
        break;
      case TipoCampo::Indice:
        nuovi.*campo.indice = l.Indice(esito);
        break;
    }
  }
  nuovi.Ed_IT6 = CodiceNazioneDef(nuovi.Ed_IT6);
  if (nuovi.Cbt_Divisa4.isEmpty()) nuovi.Cbt_Divisa4 = QStringLiteral("EUR");
  // Reading a blank has overwritten the default with 0. In a full text that 0 is a real choice,
  // the first item of the list, and is kept; only a short text gets the default back.
  if (breve && nuovi.Cb_TipoPag6 == 0) nuovi.Cb_TipoPag6 = 1;  // TP02
  if (breve && nuovi.Cb_CondPag6 == 0) nuovi.Cb_CondPag6 = 4;  // MP05

  for (GrigliaFE D::* g : kGriglie) l.Griglia(nuovi.*g, esito);
  nuovi.CheckBox_25 = l.Flag();
  l.Griglia(nuovi.StringGrid_Causale, esito);
  nuovi.Ed_Rif_126 = l.Campo();
  nuovi.Ed_PecCl1 = l.Campo();
  nuovi.RadioButton_UPA6 = !l.Flag();
  nuovi.RadioButton_Prv6 = !nuovi.RadioButton_UPA6;
  for (QString D::* t : kTerzoIntermediario) nuovi.*t = l.Campo();
  nuovi.CheckBox_15Fis = l.Flag();
  nuovi.CheckBox_151 = l.Flag();
  nuovi.RadioGroup_16 = l.Indice(esito);
  nuovi.CheckBox_143_StabOrg = l.Flag();
  for (QString D::* t : kStabileOrganizzazione) nuovi.*t = l.Campo();
  nuovi.CheckBox_144_RapprIt = l.Flag();
  for (QString D::* t : kRappresentanteFiscale) nuovi.*t = l.Campo();
  nuovi.CheckBox_Autofat = l.Flag();

  // The single reason of FatturaPA 1.0 moves into the reason grid of the later versions.
  if (versioneFatturaPa > 0 && !nuovi.Ed_Causale.isEmpty() &&
      nuovi.StringGrid_Causale.Cella(1, 1).isEmpty()) {
    // Done only when the first cell is blank, so a reason already in the grid is not overwritten.
    // Clearing the single field afterwards keeps the reason from being stored twice.
    nuovi.StringGrid_Causale.ImpostaCella(1, 1, nuovi.Ed_Causale);
    nuovi.Ed_Causale.clear();
  }
  // Replaces the caller's record in one step, after its kept values have been taken from it.
  d = std::move(nuovi);
  return esito;
}

// Writes twelve fields: the marker, ten texts and the incomplete mark. The state list is not among
// them and has to be stored elsewhere.
QString ComponiDatiSdiFE(const DatiFatturaElettronica& d) {
  QString t = FormattaCampo(kMarcatoreSdi);
  for (const QString* v : {&d.Edit1, &d.Edit2, &d.Edit3, &d.Edit4, &d.Edit5, &d.Edit6, &d.Edit7,
                           &d.Edit8_RifSdi, &d.Edit9_Cons, &d.Edit10_DtCons})
    t += FormattaCampo(*v);
  t += FormattaCampo(d.CheckBox_BlocXml ? QStringLiteral("S") : QString());
  return t;
}

bool LeggiDatiSdiFE(const QString& testo, DatiFatturaElettronica& d) {
  const QStringList campi = testo.split(QLatin1Char('|'));
  // Positions past the end give a blank, so a short or empty text clears the remaining values
  // instead of failing.
  auto campo = [&](int i) { return i < campi.size() ? campi[i] : QString(); };
  const QString marcatore = campo(0);
  QString* valori[] = {&d.Edit1, &d.Edit2, &d.Edit3, &d.Edit4, &d.Edit5, &d.Edit6,
                       &d.Edit7, &d.Edit8_RifSdi, &d.Edit9_Cons, &d.Edit10_DtCons};
  int i = 1;
  for (QString* v : valori) *v = campo(i++);
  // Field 0 is the marker and 1 to 10 are the texts, which leaves 11 for the mark. Only its first
  // letter counts, in either case.
  const QString blocco = campo(11);
  d.CheckBox_BlocXml = blocco.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  // The result concerns the marker only; by now `d` has been filled even when it is false.
  return marcatore.isEmpty() || marcatore == kMarcatoreSdi;
}

}  // namespace qo
