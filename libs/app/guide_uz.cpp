#include <string_view>

namespace velk {

std::string_view guide_text_uz() {
  return R"GUIDE(# VELK bilan qanday ishlash kerak

VELK korpus mebelini (shkaflar, oshxonalar, komodlar, stellajlar) loyihalaydi va uni tayyorlash uchun kerak bo'lgan hamma narsani hisoblaydi: o'lchamlari va kromkasi bilan detallar, teshiklar, listlarni bichish xaritalari, furnitura, og'irlik va narx. Dastur Bazis modellarini (`.b3d`) va fragmentlarini (`.fr3d`) ochadi, o'z loyihalarini `.velk` fayllariga saqlaydi; Fayl › Eksport › Bazis-Mebelshchik modeli (.b3d)… Bazis uchun model yozadi.

## Oyna
- **Asboblar paneli** yuqorida: ochish, saqlash, bekor qilish, qaytarish, modelni tahlil qilish va to'rtta asosiy ko'rinish.
- **Menyu qatori** uning ostida: Fayl, Tahrirlash, Ko'rinish, Qo'shish, O'zgartirish, Utilitalar va Yordam.
- **Hujjat yorliqlari**: har bir ochiq loyiha yoki modelning o'z yorlig'i bor.
- **Chap panellar**: Asboblar (palitra), Loyiha (materiallar, kromkalar, narxlar) va furnitura kutubxonasi.
- **Markazda**: 3D ko'rinish, old ko'rinish, detallar ro'yxati yoki bichish xaritalari.
- **O'ng panellar**: sun'iy intellekt yordamchisi, model tuzilmasi va tanlangan narsaning xususiyatlari.
- **Holat qatori** pastda: chapda maslahatlar; o'ngda sozlamalar, to'r tugmasi va xabarlar.

## Birinchi mebel 5 qadamda
1. **Material**: Loyiha yorlig'ida plita qo'shing, masalan qalinligi 16 mm bo'lgan «LDSP 16».
2. **Shkaf**: Qo'shish › Pol shkafi, so'ng eni, balandligi va chuqurligini, masalan 600 × 720 × 560, va materialni kiriting.
3. **Tokchalar va to'siqlar**: Xususiyatlar yorlig'ida tokcha va to'siqlar qo'shing; joyi berilmasa, ular ichki hajmni teng bo'ladi.
4. **Eshiklar va tortmalar**: Asboblar yorlig'ida eshik yoki tortma asbobini tanlang va old ko'rinishda bo'shliqni bosing.
5. **Natijalar**: Detallar yorlig'i panellar ro'yxatini, Bichish yorlig'i listlarni ko'rsatadi.
6. Oltinchi qadam: Loyiha yorlig'i narx va og'irlikni ko'rsatadi; Fayl › Eksport › Mijoz uchun taklif (PDF)… hisobni tayyorlaydi.

## Sichqoncha va tugmalar
- 3D ko'rinish: chap tugma bilan sudrash aylantiradi, o'ng yoki o'rta tugma suradi, g'ildirak yaqinlashtiradi.
- Old ko'rinish: bosish detalni tanlaydi; Ctrl+bosish tanlovga qo'shadi; bo'sh joyda sudrash ramka bilan tanlaydi.
- **O** eshik va tortmalarni ochadi va yopadi; teshiklar tanlangan detalda ko'rinadi.
- **M** — chizg'ich: o'lchash uchun ikki nuqtani bosing; **G** — old ko'rinishda yo'naltiruvchi chiziqlar.
- O'ng tugma kontekst menyusini ochadi: o'chirish, guruhlash, ajratish, xuddi shu material, chet bo'yicha yo'naltiruvchi.
- Materialni almashtirish uchun Loyiha yorlig'ida uning menyusini oching: O'chirish, almashtirish › Bunga almashtirish — tanlangan obyektlarda yoki butun loyihada.
- **1**–**5**: old, chap, yuqori, aksonometrik kameralar va hammasini ko'rsatish (odatiy kamera aksonometrik); **Ctrl+1**–**Ctrl+4**: 3D, old, detallar va bichish yorliqlari; **Alt+1**–**Alt+5**: ko'rsatish rejimlari.
- Son maydonlari ifodalarni qabul qiladi: `W/2-16`, `720-2*16`, `(600+4)/3`.

## Ariqchalar
- Orqa devor yoki tortma tubi uchun ariqcha Xususiyatlar yorlig'ida panel chetiga beriladi: eni, chuqurligi va sirtdan masofasi.
- Ariqchalar 3D ko'rinishda ko'rinadi va detal bilan birga sanaladi; bichishda detal to'liq o'lchamda qoladi.

## Loyihalar, teksturalar, to'r
- Har bir loyiha o'z yorlig'ida ochiladi; bosish bilan almashtiriladi, xoch bilan yopiladi.
- Teksturalar: materialga teksturalar kutubxonasidan rasm bering; Teksturali rejim (**Alt+5**) uni ko'rsatadi.
- Poldagi to'r shkaflarni joylashtirishga yordam beradi; **F7** uni ko'rsatadi yoki yashiradi, qadami Sozlamalar oynasida beriladi.
- Tortma fasadlari bo'shliq va oraliqlardan avtomatik hisoblanadi.
- Uzoqlashganda to'r qadami 5 barobar o'sadi, chiziqlar qo'shilib ketmasligi uchun.

## Model tuzilmasi
- Model tuzilmasi yorlig'i shkaflar, alohida panellar, bloklar va furniturani daraxt ko'rinishida ko'rsatadi.
- Qatorni bosish tanlaydi, ikki marta bosish nomini o'zgartiradi; bloklarni guruhlash va ajratish mumkin.
- Ko'z belgisi detalni o'chirmasdan ko'rinishlardan yashiradi.

## Shkaflar va alohida panellar
- Shkaf o'lchamlaridan quriladi: yon devorlar, tom, tub, orqa devor, sokol, tokchalar, to'siqlar, eshiklar va tortmalar.
- Alohida panel — istalgan o'lcham va joydagi bitta plita: stoleshnitsalar, to'ldirgichlar, bezak detallari.
- Ajratish buyrug'i bitta detalni qo'lda o'zgartirish kerak bo'lganda shkafni alohida panellarga aylantiradi.

## Furnitura va mahkamlagichlar
- Furnitura kutubxonasida petlyalar, tutqichlar, oyoqlar va yo'naltiruvchilar bor; elementni detal ustiga sudrab qo'ying.
- Mahkamlagichlar (konfirmatlar, shkantlar, ekssentriklar) mahkamlagich asbobi bilan birikmalarga qo'yiladi; ularning teshiklari teshiklar ro'yxatiga tushadi.
- Narxlari bilan furnitura ro'yxati narx hisobiga kiradi.

## Oshxona
- Xona: Qo'shish › Xona… devorlar, eshik va derazalarni o'lchamlari bilan beradi.
- Oshxona rejasi: Qo'shish › Oshxona rejasi… devor bo'ylab modullar qatorini tuzadi va ularni bir buyruq bilan quradi.
- Pogonajlar (sokol, karniz, stoleshnitsa chetlari) modullar ortidan boradi: modul surilsa, ular ham o'zgaradi.
- Joylashtirish buyruqlari modulni devorga, burchakka yoki qo'shni modul yoniga qo'yadi.
- Buyurtma kartasi (Utilitalar › Buyurtma kartasi…) mijoz, manzil va muddatni saqlaydi.
- Kolleksiyalar va narxlar ro'yxati (Utilitalar › Kolleksiyalar va narxlar ro'yxati…) tayyor modullar to'plamlari va ularning narxlarini beradi.

## Tekshiruvlar
- Utilitalar › Modelni tahlil qilish detallar kesishishini, yetishmayotgan mahkamlagichlarni, listdan katta detallarni va ochilganda bir-biriga tegadigan eshiklarni topadi.
- Topilgan muammoni bosish uning detallarini tanlaydi.

## Bazis fayllari
- Fayl › Ochish `.b3d` modellarini va `.fr3d` fragmentlarini o'qiydi; ular faqat ko'rish uchun ochiladi.
- Fayl › Tahrirlanadigan qilish modelni o'zgartirish va saqlash mumkin bo'lgan VELK loyihasiga aylantiradi.

## Sun'iy intellekt yordamchisi bilan tahrirlar (MCP)
- Yordamchi paneli oddiy so'rovlarni tushunadi: «o'rtaga tokcha qo'sh», «eshiklarni 18 mm qil».
- Boshqa dasturlar ochiq oynaga `velk mcp` orqali ulanadi; ularning har bir tahriri sizniki kabi bitta bekor qilish qadami.

## Agar nimadir ishlamasa
- Oyna pastidagi qizil qator oxirgi amalda nima noto'g'ri bo'lganini aytadi.
- VELK ishga tushirilgan terminalda `[command]`, `[error]` va `[settings]` qatorlari tafsilotlar bilan ko'rinadi.
- Xira belgilar hozir mavjud emas: sababini bilish uchun belgi ustiga olib boring.
)GUIDE";
}

}  // namespace velk
