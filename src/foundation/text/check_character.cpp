#include "foundation/text/check_character.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>

namespace qo {

namespace {

// Odd-position values of the Italian fiscal code, indexed by the value of a letter A..Z
// (0..25) or of a digit 0..9 (0..9).
constexpr std::array<int, 26> TabellaDispari = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The masking key of stored passwords, as Windows-1252 bytes. Every byte lies above 0x9F,
// so that any ASCII character of a password comes out masked. It must never change: the
// settings files of every installation hold passwords masked with it.
constexpr std::array<unsigned char, 8> ChiaveMaschera = {0xA7, 0xDE, 0xBF, 0xE6,
                                                         0xD7, 0xB5, 0xF0, 0xB6};

const std::array<QString, NumeroTipiPagamento> NomiPagamento = {
    QStringLiteral("Contanti"), QStringLiteral("Carta"),        QStringLiteral("Bancomat"),
    QStringLiteral("Assegno"),  QStringLiteral("Non riscosso"), QStringLiteral("Ticket")};

bool VocaleMaiuscola(QChar c) {
  switch (c.unicode()) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return true;
    default:
      return false;
  }
}

// A word abbreviated to its letters before the first vowel from the third letter on, and a
// dot, when that vowel comes before the last letter.
QString AbbreviaParola(const QString& parola) {
  for (qsizetype i = 2; i < parola.size() - 1; ++i)
    if (VocaleMaiuscola(parola[i])) return parola.left(i) + u'.';
  return parola;
}

}  // namespace

QChar CarattereControllo(const QString& codice) {
  if (TestoVuoto(codice)) return u'*';
  int somma = 0;
  for (qsizetype i = 0; i < codice.size(); ++i) {
    const char16_t c = codice[i].unicode();
    int n = 0;
    if (c >= 'A' && c <= 'Z') {
      n = c - 'A';
    } else if (c >= '0' && c <= '9') {
      n = c - '0';
    } else {
      return u'*';
    }
    // Position i + 1 counts from 1: the odd positions take the table.
    somma += (i % 2 == 0) ? TabellaDispari[n] : n;
  }
  return QChar(u'0' + somma % 10);
}

QString AggiungiCarattereControllo(const QString& codice) {
  const QString alfanumerici = SoloAlfanumericiMaiuscolo(codice);
  return alfanumerici.isEmpty() ? codice : codice + CarattereControllo(alfanumerici);
}

QString CodiceNazioneDef(const QString& testo) {
  const QString codice = PulisciTesto(testo).toUpper();
  return codice.isEmpty() ? QStringLiteral("IT") : codice;
}

QString ControllaCodiceNazione(const QString& testo) {
  const QString codice = CodiceNazioneDef(testo);
  if (codice.size() != 2)
    AvvisaTradotto(
        QStringLiteral("Il codice della nazione deve essere di due caratteri (es IT) e "
                       "deve seguire lo standard ISO 3166-1 alpha-2 code"));
  return codice.left(2);
}

bool ContieneCaratteriDi(const QString& testo, const QString& insieme) {
  QString t = testo.toUpper();
  QString s = insieme.toUpper();
  t.remove(u' ');
  s.remove(u' ');
  if (t.isEmpty() || s.isEmpty()) return true;
  return std::any_of(t.cbegin(), t.cend(), [&s](QChar c) { return s.contains(c); });
}

QString MascheraPassword(const QString& testo) {
  QByteArray byte = platform::AWindows1252(testo);
  size_t k = 0;
  for (char& b : byte) {
    if (k >= ChiaveMaschera.size()) k = 0;
    const auto c = static_cast<unsigned char>(b);
    const unsigned char x = c ^ ChiaveMaschera[k];
    // A result below 32 would be a control character in the file: that byte stays as it
    // is, and the same key byte meets it again when the text is unmasked. A control
    // character of the text stays as well: masked into a printable byte, it could never be
    // unmasked, since its way back falls below 32.
    if (c >= 32 && x >= 32) b = static_cast<char>(x);
    ++k;
  }
  return platform::DaWindows1252(byte);
}

int LarghezzaRigaScontrino() {
  if (CaratteriDescrizioneScontrino > 0) return CaratteriDescrizioneScontrino;
  switch (TipoRegistratoreCassa) {
    case 12:
      return 24;
    case 13:
    case 14:
      return 32;
    default:
      return 20;
  }
}

QString EtichettaCodiceLotteria(const QString& codice, int larghezza) {
  if (larghezza >= 24) return QStringLiteral("Codice Lotteria ") + codice;
  if (larghezza >= 17) return QStringLiteral("Cod.Lot. ") + codice;
  if (larghezza >= 12) return QStringLiteral("Cod ") + codice;
  return codice;
}

QString AbbreviaDescrizioneScontrino(const QString& testo, int larghezza) {
  const QString t = PulisciTesto(RiduciSpazi(testo));
  if (t.size() <= larghezza) return t;
  const QStringList parole = t.split(u' ');
  auto resto = [&parole](qsizetype da) { return parole.mid(da).join(u' '); };
  QString corto;
  qsizetype presi = 0;
  while (presi < parole.size()) {
    const QString parola = larghezza >= 15 ? AbbreviaParola(parole[presi]) : parole[presi];
    corto = corto.isEmpty() ? parola : corto + u' ' + parola;
    ++presi;
    if (presi < parole.size() && corto.size() + 1 + resto(presi).size() <= larghezza) break;
  }
  if (presi < parole.size()) corto += u' ' + resto(presi);
  return corto.left(std::max(larghezza, 0));
}

int RepartoScontrino(double valore) {
  const double arrotondato = Arrotonda(valore);
  const int v =
      (arrotondato >= INT_MIN && arrotondato <= INT_MAX) ? static_cast<int>(arrotondato) : 0;
  const int principale = std::clamp(RepartoPrincipale, 1, 4);
  if (TipoReparto > 1 && v > 0) return v;
  if (TipoReparto != 1) return principale;
  for (int reparto = 1; reparto <= 4; ++reparto)
    if (IvaReparto[reparto] == v) return reparto;
  return principale;
}

QString NomeTipoPagamento(int tipo) {
  return (tipo >= 0 && tipo < NumeroTipiPagamento) ? NomiPagamento[tipo] : NomiPagamento[0];
}

QString ElencoNomiPagamento() {
  QString elenco;
  for (const QString& nome : NomiPagamento) elenco += FormattaCampo(nome);
  return elenco;
}

QString NomeTipoPagamentoPers(int tipo) {
  const QString nome = PulisciTesto(EstraiCampoN(NomiTipiPagamentoPers, tipo + 1));
  return nome.isEmpty() ? NomeTipoPagamento(tipo) : nome;
}

QString NumeroPagamentoRegistratore(int tipo) {
  const QString testo = PulisciTesto(EstraiCampoN(CodiciPagamentoCassa, tipo + 1));
  return testo.isEmpty() ? QString::number(tipo + 1) : testo;
}

void ImpostaOrdinePagamenti(const QString& seiCifre) {
  if (PulisciTesto(CodiciPagamentoCassa).size() >= 9) return;
  const QString cifre = seiCifre.leftJustified(NumeroTipiPagamento, u' ');
  QString lista;
  for (QChar c : cifre) lista += FormattaCampo(QString(c));
  CodiciPagamentoCassa = lista;
}

void OrdinePagamentiPredefinito(int tipoRegistratore) {
  switch (tipoRegistratore) {
    case 10:
    case 12:
      ImpostaOrdinePagamenti(QStringLiteral("133245"));
      break;
    case 11:
      ImpostaOrdinePagamenti(QStringLiteral("156324"));
      break;
    case 13:
      ImpostaOrdinePagamenti(QStringLiteral("146325"));
      break;
    case 14:
      ImpostaOrdinePagamenti(QStringLiteral("155023"));
      break;
    default:
      break;
  }
}

}  // namespace qo
