# HapticTick: one haptic tick, on the UI thread - performHapticFeedback(HapticFeedbackConstants.VIRTUAL_KEY) on
# the view the game is drawn in. No vibrator and no permission: the phone plays what it defines for a press of
# an on-screen key, if the player's touch-feedback setting is on.
.class final Lcom/skyvane/game/HapticTick;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;

# HapticFeedbackConstants.VIRTUAL_KEY, a constant of the platform (javac would inline it the same way).
.field static final VIRTUAL_KEY:I = 0x1

.field private final view:Landroid/view/View;

.method constructor <init>(Landroid/view/View;)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/skyvane/game/HapticTick;->view:Landroid/view/View;
    return-void
.end method

.method public run()V
    .locals 2
    iget-object v0, p0, Lcom/skyvane/game/HapticTick;->view:Landroid/view/View;
    sget v1, Lcom/skyvane/game/HapticTick;->VIRTUAL_KEY:I
    invoke-virtual {v0, v1}, Landroid/view/View;->performHapticFeedback(I)Z
    return-void
.end method
